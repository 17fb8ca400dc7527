// Firewall filter rules that drop ping and cap TCP connections per host.
#pragma once

#include <string>

namespace orvex::gen {

// One line each, no line end.
std::string lan_ping_rule(const std::string& network, const std::string& mask);
std::string outside_ping_rule(const std::string& network, const std::string& mask);

struct ConnectionRangeFields {
    std::string ip_prefix, first_number, last_number, limit;
};

struct ConnectionNetworkFields {
    std::string network, mask, limit;
    std::string exclude;  // excluded hosts, comma-separated
};

// One loop line over the numbered hosts, no line end.
std::string connection_range_rule(const ConnectionRangeFields& f);
// One address-list line (CR LF) per excluded host, then the filter line without a line end.
std::string connection_network_rules(const ConnectionNetworkFields& f);

}  // namespace orvex::gen
