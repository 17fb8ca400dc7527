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

}  // namespace orvex::runtime
