// Install scripts for a router with several ADSL lines (PPPoE clients with
// dynamic addresses): load balancing and split routing, from the list of
// lines in order; every line of a script ends with CR LF.
//
// 2.9.X: each line first gets the placeholder address 58.58.58.{line_no};
// the gateway refresh script, run by the router's scheduler, replaces it with
// the line's current address. 6.X and 7.X route over each line's dial
// interface (pppoe-out1, ...) itself and masquerade per line, so the routes
// follow the line's address and no refresh script is needed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "generators/family.h"
#include "generators/multi_line_lan.h"

namespace orvex::gen {

struct PppoeBalanceLine {
    std::string account, password, wan_interface;
    std::string carrier;  // 6.X/7.X: the address list of the line's carrier; empty: none
};

// `carriers`: the lists the lines name (6.X/7.X), see current_script.
std::string pppoe_balance_script(Family family, const LanFields& f, const std::vector<PppoeBalanceLine>& lines,
                                 const std::vector<CarrierNetworks>& carriers = {});

struct PppoeSplitLine {
    std::string account, password, wan_interface, split_range;
};

// `lan_network` is masqueraded as a whole on 2.9.X; 6.X and 7.X masquerade
// per line instead and do not need it.
std::string pppoe_split_script(Family family, const LanFields& f, const std::string& lan_network,
                               const std::vector<PppoeSplitLine>& lines);

// The 2.9.X scheduler scripts, no line break after the last line. They walk
// pppoe-out1 .. pppoe-outN with N the number of lines, at least 2.
std::string pppoe_balance_refresh_script(std::size_t line_count);
std::string pppoe_split_refresh_script(std::size_t line_count);

}  // namespace orvex::gen
