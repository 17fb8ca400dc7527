// Install scripts for a router with several ADSL lines (PPPoE clients with
// dynamic addresses): load balancing and split routing. Each line first gets
// the placeholder address 58.58.58.{line_no}; the gateway refresh script, run
// by the router's scheduler, replaces it with the line's current address.
#pragma once

#include <cstddef>
#include <string>

#include "generators/multi_line_lan.h"

namespace orvex::gen {

struct PppoeBalanceLine {
    std::string account, password, wan_interface;
};

// The page writes `balance_header` or `split_header` first; blocks end with CR LF.
std::string pppoe_balance_block(const LanFields& f, const PppoeBalanceLine& line, std::size_t line_no,
                                std::size_t line_count);

struct PppoeSplitLine {
    std::string account, password, wan_interface, split_range;
};

std::string pppoe_split_block(const PppoeSplitLine& line, std::size_t line_no);

// The scheduler scripts, no line break after the last line. They walk
// pppoe-out1 .. pppoe-outN with N the number of lines, at least 2.
std::string pppoe_balance_refresh_script(std::size_t line_count);
std::string pppoe_split_refresh_script(std::size_t line_count);

}  // namespace orvex::gen
