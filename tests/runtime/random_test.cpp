#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/random.h"

using orvex::runtime::Random;

namespace {

// The generator as first written: xoshiro256** seeded through splitmix64,
// a 64-bit division for the rejection limit and one for the remainder. A
// seed's batch of accounts must stay what it was, however below() works it out.
class PlainRandom {
public:
    explicit PlainRandom(std::uint64_t s) {
        for (auto& word : state_) {
            s += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = s;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    std::uint32_t below(std::uint32_t n) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t x;
        do x = next(); while (x >= limit);
        return static_cast<std::uint32_t>(x % n);
    }

private:
    std::uint64_t state_[4];
    std::uint64_t next() {
        const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }
};

}  // namespace

TEST(RandomSource, FixedSeedRepeatsAndDrawsStayInRange) {
    Random a(42), b(42);
    a.reseed_for_press();
    b.reseed_for_press();
    std::vector<int> counts(7);
    for (int i = 0; i < 7000; ++i) {
        const auto x = a.below(7);
        ASSERT_EQ(x, b.below(7));
        ASSERT_LT(x, 7u);
        ++counts[x];
    }
    for (int c : counts) EXPECT_GT(c, 800);  // every value drawn, roughly evenly
}

TEST(RandomSource, DrawsAreTheSameAsWithPlainDivision) {
    // List sizes as batches use them, one-element lists, sizes near 2^32 (where
    // the rejection limit bites), and the size changing from draw to draw.
    const std::vector<std::uint32_t> sizes = {1, 2, 3, 7, 10, 26, 36, 62, 1000, 65537, 0x7FFFFFFF,
                                              0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (const std::uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        Random fast(seed);
        fast.reseed_for_press();
        PlainRandom plain(seed);
        for (const std::uint32_t n : sizes)
            for (int i = 0; i < 2000; ++i) ASSERT_EQ(fast.below(n), plain.below(n)) << "seed " << seed << ", n " << n;
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t n = sizes[static_cast<std::size_t>(i) % sizes.size()];
            ASSERT_EQ(fast.below(n), plain.below(n)) << "seed " << seed << ", n " << n << ", draw " << i;
        }
    }
}
