// Install scripts for a router with one internet line.
#pragma once

#include <string>

#include "generators/family.h"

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
std::string static_ip_script(Family family, const StaticIpFields& f);
// Five lines, each ending with CR LF.
std::string pppoe_client_script(Family family, const PppoeClientFields& f);

// The DNS servers line. The 6 and 7 families take one list, without the
// servers left empty.
std::string dns_line(Family family, const std::string& primary, const std::string& secondary);

// The rule that lowers the MSS of forwarded SYN packets to `tcp_mss`. On the
// 6 and 7 families it matches only packets whose MSS is above the new value
// (tcp-mss=N+1-65535, N read as a number from the field), so a smaller MSS is
// never raised; a field that reads as no MSS in 1..65534 gets no range.
std::string mss_line(Family family, const std::string& tcp_mss);

}  // namespace orvex::gen
