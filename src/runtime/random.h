// Pseudo-random numbers for the account batch. Each press reseeds: from the
// clock, as the window does, or from a fixed seed so runs are reproducible.
#pragma once

#include <cstdint>
#include <optional>

namespace orvex::runtime {

class Random {
public:
    explicit Random(std::optional<std::uint64_t> fixed_seed = std::nullopt);
    void reseed_for_press();
    std::uint32_t below(std::uint32_t n);  // uniform in [0, n), n > 0

private:
    std::optional<std::uint64_t> fixed_seed_;
    std::uint64_t state_[4]{};
    // What below() needs of its last n, worked out once: a batch draws
    // millions of times from the same few list sizes.
    std::uint32_t divisor_ = 0;
    std::uint64_t limit_ = 0;
#if defined(__SIZEOF_INT128__)
    unsigned __int128 inverse_ = 0;
#endif
    std::uint64_t next();
    void seed(std::uint64_t s);
    void divide_by(std::uint32_t n);
    std::uint32_t remainder(std::uint64_t x) const;
};

// Defined here, as a batch of accounts draws millions of times in a loop.

inline std::uint64_t Random::next() {
    // xoshiro256**: small, fast and the same everywhere.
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

// x % divisor_ by multiplying with its inverse (Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", 2019): exact for every 64-bit x,
// without a 64-bit division on each draw.
inline std::uint32_t Random::remainder(std::uint64_t x) const {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 fraction = inverse_ * x;
    const unsigned __int128 low = static_cast<std::uint64_t>(fraction) * static_cast<unsigned __int128>(divisor_);
    const unsigned __int128 high =
        static_cast<std::uint64_t>(fraction >> 64) * static_cast<unsigned __int128>(divisor_);
    return static_cast<std::uint32_t>((high + (low >> 64)) >> 64);
#else
    return static_cast<std::uint32_t>(x % divisor_);
#endif
}

inline std::uint32_t Random::below(std::uint32_t n) {
    if (n != divisor_) divide_by(n);
    // Rejection keeps every value equally likely.
    std::uint64_t x;
    do x = next(); while (x >= limit_);
    return remainder(x);
}

}  // namespace orvex::runtime
