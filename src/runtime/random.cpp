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

// Seeded through splitmix64.
void Random::seed(std::uint64_t s) {
    for (auto& word : state_) {
        s += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

void Random::divide_by(std::uint32_t n) {
    divisor_ = n;
    limit_ = UINT64_MAX - UINT64_MAX % n;
#if defined(__SIZEOF_INT128__)
    inverse_ = ~static_cast<unsigned __int128>(0) / n + 1;
#endif
}

}  // namespace orvex::runtime
