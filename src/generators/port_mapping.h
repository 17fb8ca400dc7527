// Destination NAT that forwards a public port to a LAN host. One line each,
// no line end.
#pragma once

#include <string>

#include "generators/family.h"

namespace orvex::gen {

struct FixedMappingFields {
    std::string wan_ip, wan_port, protocol, lan_ip, lan_port, comment;
};

// A PPPoE line's public address changes, so the rule matches every
// destination but the router's own LAN address, from outside the LAN.
struct PppoeMappingFields {
    std::string lan_network, lan_mask, wan_port, protocol, lan_gateway, lan_port, comment, host_ip;
};

// The same line for every family.
std::string fixed_mapping_rule(const FixedMappingFields& f);
// The 6 and 7 families match only packets addressed to the router itself
// (dst-address-type=local), so traffic passing through to other hosts on the
// same port, from a tunnel's clients for instance, is left alone; they also
// write a dotted mask as a prefix length.
std::string pppoe_mapping_rule(const PppoeMappingFields& f, Family family);

}  // namespace orvex::gen
