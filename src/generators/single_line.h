// Install scripts for a router with one internet line.
#pragma once

#include <string>

namespace orvex::gen {

struct StaticIpFields {
    std::string lan_interface, lan_ip, lan_mask, wan_interface, wan_ip, wan_mask, wan_gateway,
        lan_network, primary_dns, secondary_dns, tcp_mss;
};

struct PppoeClientFields {
    std::string lan_interface, lan_ip, lan_network, lan_mask, dial_name, wan_interface, account,
        password, primary_dns, secondary_dns, tcp_mss;
};

// Six lines, no line break after the last.
std::string static_ip_script(const StaticIpFields& f);
// Five lines, each ending with CR LF.
std::string pppoe_client_script(const PppoeClientFields& f);

}  // namespace orvex::gen
