// Install script of a router with two lines, both with static addresses: on
// the old families a Telecom and a Netcom line, their route table from
// split_routes (route_table.h); on 6.X and 7.X each line names its carrier
// and the secondary carrier's networks go over its line by address list.
#pragma once

#include <span>
#include <string>

#include "generators/route_table.h"

namespace orvex::gen {

struct DualLineFields {
    std::string lan_interface, lan_ip, lan_mask, lan_network, telecom_interface, telecom_ip,
        telecom_gateway, telecom_mask, telecom_dns, netcom_interface, netcom_ip, netcom_gateway,
        netcom_mask, netcom_dns, tcp_mss;
    Carrier primary = Carrier::telecom;  // telecom: the first line (Tel) is primary
    // 6.X/7.X: the address lists of the first and the second line's carriers.
    std::string telecom_carrier, netcom_carrier;
};

// The old families: seven lines, no line break after the last; the primary
// line's DNS first. 6.X/7.X: the same settings, then replies by the incoming
// line and the secondary carrier's connections marked for its line.
std::string dual_line_install_script(const DualLineFields& f, Family family);

// The secondary line's networks over its gateway, the rest over the
// primary's. 6.X/7.X: the secondary carrier's address list of
// `secondary_networks`, then the default routes, primary first and the
// secondary as fail-over.
std::string dual_line_route_script(const DualLineFields& f, Family family,
                                   std::span<const std::string> secondary_networks = {});

// The address list of the secondary line's carrier: the refresh script.
std::string dual_line_carrier_list(const DualLineFields& f, std::span<const std::string> secondary_networks);

}  // namespace orvex::gen
