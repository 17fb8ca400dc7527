// What every multi-line install script sets up first, on the LAN side, and
// the marking that hands a line its share of new connections when the lines
// balance the load. Each text ends with CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvex::gen {

struct LanFields {
    std::string lan_interface, lan_ip, lan_mask, primary_dns, secondary_dns, tcp_mss;
};

// Load balancing: the LAN address, the DNS servers and the TCP MSS clamp.
std::string balance_header(const LanFields& f);
// Split routing: the same, with the LAN network masqueraded before the clamp.
std::string split_header(const LanFields& f, const std::string& lan_network);

// Line `line_no` of `line_count` (from 1): its turn of the new connections
// from the LAN, their routing mark, and source NAT to `to_address`. Lines
// without breaks, for the block to place.
std::vector<std::string> balance_marks(const std::string& lan_interface, std::size_t line_no,
                                       std::size_t line_count, const std::string& to_address);

}  // namespace orvex::gen
