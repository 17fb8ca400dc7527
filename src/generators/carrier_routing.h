// Traffic to a carrier's networks sent over that carrier's lines, on the 6
// and 7 families. Each carrier's networks live on the router as one address
// list, apart from the routes: a mangle rule marks new connections to the
// list for a line, and the line's own table routes them. A newer list then
// replaces the list's entries and touches nothing else.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "text/script_writer.h"

namespace orvex::gen {

// One carrier's networks (address/prefix) under the address-list name the
// scripts give it.
struct CarrierNetworks {
    std::string list;
    std::span<const std::string> networks;
};

// The list replaced as a whole: the menu, `remove [find list=NAME]`, then one
// `add list=NAME address=NET` per network, each line ended with CR LF.
void carrier_address_list(text::ScriptWriter& out, const CarrierNetworks& carrier);

// The refresh script: every list replaced, nothing else. CR LF after each line.
std::string carrier_lists_script(const std::vector<CarrierNetworks>& carriers);
// About the bytes those lists take in a script: room to reserve for them.
std::size_t carrier_lists_bytes(const std::vector<CarrierNetworks>& carriers);

// New connections from the LAN to the list's networks marked as line
// `line_name`'s, before the general marks. When a carrier has several lines,
// `turn` of `turns` (from 0) takes its share by the per-connection classifier.
std::string carrier_mark(const std::string& lan_interface, const std::string& list, const std::string& line_name,
                         std::size_t turn = 0, std::size_t turns = 1);

}  // namespace orvex::gen
