// Install scripts for a router with several static-address internet lines:
// load balancing (connections handed to the lines in turn) and split routing
// (each line serves its own LAN range). The page writes the header
// (`balance_header` or `split_header`) and then one block per line, numbered
// from 1; every line ends with CR LF.
#pragma once

#include <cstddef>
#include <string>

#include "generators/multi_line_lan.h"

namespace orvex::gen {

struct StaticLine {
    std::string wan_ip, wan_mask, wan_gateway, wan_interface;
};

std::string static_balance_block(const LanFields& f, const StaticLine& line, std::size_t line_no,
                                 std::size_t line_count);

struct StaticSplitLine {
    std::string wan_ip, wan_mask, wan_gateway, wan_interface, split_range;
};

std::string static_split_block(const StaticSplitLine& line, std::size_t line_no);

}  // namespace orvex::gen
