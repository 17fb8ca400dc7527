// Install script of a router with a Telecom line and a Netcom line, both with
// static addresses. Its route-table script is split_routes (route_table.h).
#pragma once

#include <string>

#include "generators/route_table.h"

namespace orvex::gen {

struct DualLineFields {
    std::string lan_interface, lan_ip, lan_mask, lan_network, telecom_interface, telecom_ip,
        telecom_gateway, telecom_mask, telecom_dns, netcom_interface, netcom_ip, netcom_gateway,
        netcom_mask, netcom_dns, tcp_mss;
    Carrier primary = Carrier::telecom;
};

// Seven lines, no line break after the last; the primary line's DNS first.
std::string dual_line_install_script(const DualLineFields& f, Family family);

// The secondary line's networks over its gateway, the rest over the primary's.
std::string dual_line_route_script(const DualLineFields& f, Family family);

}  // namespace orvex::gen
