#include "text/ipv4.h"

#include <bit>
#include <string>

namespace orvex::ipv4 {

namespace {

// One to `digits` decimal digits, at most `max` in value.
std::optional<std::uint32_t> number(std::string_view s, std::size_t digits, std::uint32_t max) {
    if (s.empty() || s.size() > digits) return std::nullopt;
    std::uint32_t n = 0;
    for (const char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    if (n > max) return std::nullopt;
    return n;
}

}  // namespace

std::optional<std::uint32_t> leading_parts(std::string_view s, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t part = 1; part <= count; ++part) {
        const auto dot = s.find('.');
        const bool last = part == count;
        if (last != (dot == std::string_view::npos)) return std::nullopt;  // too many or too few parts
        const auto n = number(s.substr(0, dot), 3, 255);
        if (!n) return std::nullopt;
        value = value << 8 | *n;
        if (!last) s.remove_prefix(dot + 1);
    }
    return value;
}

std::optional<int> prefix_length(std::string_view s) {
    const auto n = number(s, 2, 32);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int> mask_length(std::string_view dotted_mask) {
    const auto bits = address(dotted_mask);
    if (!bits) return std::nullopt;
    const int ones = std::countl_one(*bits);
    if (ones < 32 && (*bits << ones) != 0) return std::nullopt;  // ones must come first
    return ones;
}

std::optional<Network> network(std::string_view s) {
    const auto slash = s.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto host = address(s.substr(0, slash));
    const auto prefix = prefix_length(s.substr(slash + 1));
    if (!host || !prefix) return std::nullopt;
    return Network{*host, *prefix};
}

std::string dotted(std::uint32_t a) {
    return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." + std::to_string(a >> 8 & 255) + "." +
           std::to_string(a & 255);
}

}  // namespace orvex::ipv4
