// Install scripts for a router with several static-address internet lines:
// load balancing (connections handed to the lines in turn) and split routing
// (each line serves its own LAN range), from the list of lines in order.
// Every line of a script ends with CR LF.
//
// 2.9.X: the LAN header, then one block per line numbered from 1, marks and
// routes named by that number. 6.X and 7.X: lines named line1, line2, ...,
// connections spread by the per-connection classifier (balance) or routed by
// source range (split), one routing table per line with fail-over over the
// next line, and source NAT to each line's own address.
#pragma once

#include <string>
#include <vector>

#include "generators/family.h"
#include "generators/multi_line_lan.h"

namespace orvex::gen {

struct StaticLine {
    std::string wan_ip, wan_mask, wan_gateway, wan_interface;
    std::string carrier;  // 6.X/7.X: the address list of the line's carrier; empty: none
};

// `carriers`: the lists the lines name (6.X/7.X), see current_script.
std::string static_balance_script(Family family, const LanFields& f, const std::vector<StaticLine>& lines,
                                  const std::vector<CarrierNetworks>& carriers = {});

struct StaticSplitLine {
    std::string wan_ip, wan_mask, wan_gateway, wan_interface, split_range;
};

// `lan_network` is masqueraded as a whole on 2.9.X; 6.X and 7.X translate
// per line instead and do not need it.
std::string static_split_script(Family family, const LanFields& f, const std::string& lan_network,
                                const std::vector<StaticSplitLine>& lines);

}  // namespace orvex::gen
