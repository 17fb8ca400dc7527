// What every multi-line install script sets up first, on the LAN side, and
// the marking that hands a line its share of new connections when the lines
// balance the load. Each text ends with CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generators/carrier_routing.h"
#include "generators/family.h"
#include "text/script_writer.h"

namespace orvex::gen {

struct LanFields {
    std::string lan_interface, lan_ip, lan_mask, primary_dns, secondary_dns, tcp_mss;
};

// Load balancing: the LAN address, the DNS servers and the TCP MSS clamp.
std::string balance_header(const LanFields& f);
// Split routing: the same, with the LAN network masqueraded before the clamp.
std::string split_header(const LanFields& f, const std::string& lan_network);

// Line `line_no` of `line_count` (from 1): its turn of the new connections
// from the LAN, their routing mark, and source NAT to `to_address`. Each line
// ended with CR LF.
void balance_marks(text::ScriptWriter& out, std::string_view lan_interface, std::size_t line_no,
                   std::size_t line_count, std::string_view to_address);

// ---- the 6 and 7 families -------------------------------------------------

// The name of line `line_no` (from 1) in the scripts of the 6 and 7
// families: its connection mark, routing mark, routing table and comments.
std::string line_name(std::size_t line_no);

// One internet line as the 6 and 7 family scripts route it.
struct RoutedLine {
    std::string interface;    // where the line's traffic leaves and arrives
    std::string gateway;      // the next hop's address; empty: the interface is the gateway (dial-up)
    std::string nat_address;  // source NAT to this address; empty: masquerade
    std::string split_range;  // the LAN sources the line serves when the lines split them
    std::string carrier;      // the address list of the line's carrier; empty: none
};

// How new connections from the LAN are shared out over the lines.
enum class Sharing {
    balance,  // per-connection classifier over all lines
    split,    // each line serves the sources of its split_range
};

// The whole 6.X or 7.X script: FastTrack kept off marked connections, LAN
// header, (7.X) the routing tables, the commands that bring up each line
// (`line_setup`, one or more per line, already written), DNS dropped from the
// lines, the connected networks (`connected`, NET/PREFIX) exempted from the
// marks, then marks, routes with fail-over and source NAT per line. A line
// that names a carrier takes the connections to that carrier's networks (in
// turn with the carrier's other lines) before the rest is shared out; the
// lists of `carriers` come last.
std::string current_script(Family family, Sharing sharing, const LanFields& f,
                           const std::vector<std::string>& line_setup, const std::vector<RoutedLine>& lines,
                           const std::vector<std::string>& connected,
                           const std::vector<CarrierNetworks>& carriers = {});

// The pieces of that script that the dual-line page shares. Lines without
// breaks, in the order a script writes them.

// IP/MASK (dotted or prefix) as its network, 192.168.0.0/24; a value that is
// no address keeps its text, so the command still reads as one.
std::string connected_network(const std::string& ip, const std::string& mask);
// 7.X: a table must exist before a mark or route names it; nothing on 6.X.
std::vector<std::string> routing_tables(Family family, std::size_t count);
// LAN traffic to the router's own connected networks stays off the lines.
std::vector<std::string> connected_accepts(const std::string& lan_interface, const std::vector<std::string>& networks);
// Connections opened from outside over a line are that line's.
std::vector<std::string> reply_marks(const std::vector<RoutedLine>& lines);
// A line's connections take the line's table, from the LAN and the router.
std::vector<std::string> routing_marks(const std::string& lan_interface, std::size_t count);
// Each line's table: its own line first, the next as fail-over.
std::vector<std::string> line_tables(Family family, const std::vector<RoutedLine>& lines);

}  // namespace orvex::gen
