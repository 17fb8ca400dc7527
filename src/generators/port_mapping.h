// Destination NAT that forwards a public port to a LAN host. One line each,
// no line end.
#pragma once

#include <string>

namespace orvex::gen {

struct FixedMappingFields {
    std::string wan_ip, wan_port, protocol, lan_ip, lan_port, comment;
};

// A PPPoE line's public address changes, so the rule matches every
// destination but the router's own LAN address, from outside the LAN.
struct PppoeMappingFields {
    std::string lan_network, lan_mask, wan_port, protocol, lan_gateway, lan_port, comment, host_ip;
};

std::string fixed_mapping_rule(const FixedMappingFields& f);
std::string pppoe_mapping_rule(const PppoeMappingFields& f);

}  // namespace orvex::gen
