#include "runtime/random.h"

#include <chrono>
#include <cstdint>

namespace orvex::runtime {

Random::Random(std::optional<std::uint64_t> fixed_seed) : fixed_seed_(fixed_seed) {
    seed(fixed_seed.value_or(0));
}

void Random::reseed_for_press() {
    if (fixed_seed_) {
        seed(*fixed_seed_);
        return;
    }
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    seed(static_cast<std::uint64_t>(ticks.count()));
}

// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
void Random::seed(std::uint64_t s) {
    for (auto& word : state_) {
        s += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

std::uint64_t Random::next() {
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

void Random::divide_by(std::uint32_t n) {
    divisor_ = n;
    limit_ = UINT64_MAX - UINT64_MAX % n;
#if defined(__SIZEOF_INT128__)
    inverse_ = ~static_cast<unsigned __int128>(0) / n + 1;
#endif
}

// x % divisor_ by multiplying with its inverse (Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", 2019): exact for every 64-bit x,
// without a 64-bit division on each draw.
std::uint32_t Random::remainder(std::uint64_t x) const {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 fraction = inverse_ * x;
    const unsigned __int128 low = static_cast<std::uint64_t>(fraction) * static_cast<unsigned __int128>(divisor_);
    const unsigned __int128 high = static_cast<std::uint64_t>(fraction >> 64) * static_cast<unsigned __int128>(divisor_);
    return static_cast<std::uint32_t>((high + (low >> 64)) >> 64);
#else
    return static_cast<std::uint32_t>(x % divisor_);
#endif
}

std::uint32_t Random::below(std::uint32_t n) {
    if (n != divisor_) divide_by(n);
    // Rejection keeps every value equally likely.
    std::uint64_t x;
    do x = next(); while (x >= limit_);
    return remainder(x);
}

}  // namespace orvex::runtime
