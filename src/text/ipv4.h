// IPv4 addresses, masks and networks as people type them: dotted parts of
// one to three digits, each 0 to 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::ipv4 {

// The first `count` parts of an address (192.168.0 for three), read left to
// right into one number; nothing when the text is not exactly that.
std::optional<std::uint32_t> leading_parts(std::string_view s, std::size_t count);
inline std::optional<std::uint32_t> address(std::string_view s) { return leading_parts(s, 4); }

// A prefix length of at most two digits, 0 to 32.
std::optional<int> prefix_length(std::string_view s);

// The prefix length of a dotted mask such as 255.255.255.0, when its ones
// all come first.
std::optional<int> mask_length(std::string_view dotted_mask);

struct Network {
    std::uint32_t address = 0;
    int prefix = 0;
    std::uint32_t mask() const { return prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix); }
    std::uint32_t first_host() const { return (address & mask()) + 1; }
    std::uint32_t last_host() const { return (address | ~mask()) - 1; }
};

// ADDRESS/PREFIX, such as 10.66.66.0/24.
std::optional<Network> network(std::string_view s);

std::string dotted(std::uint32_t address);

}  // namespace orvex::ipv4
