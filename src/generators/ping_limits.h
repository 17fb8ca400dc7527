// Firewall filter rules that drop ping and cap TCP connections per host.
#pragma once

#include <string>

#include "generators/family.h"

namespace orvex::gen {

// The 2.9.X and 3.X families share one text for every rule on this list.
// 2.9.X and 3.X: one line, no line end. 6.X and 7.X: the rule, then the line
// that places it above the default rules; no line end.
std::string lan_ping_rule(Family family, const std::string& network, const std::string& mask);
std::string outside_ping_rule(Family family, const std::string& network, const std::string& mask);

struct ConnectionRangeFields {
    std::string ip_prefix, first_number, last_number, limit;
};

struct ConnectionNetworkFields {
    std::string network, mask, limit;
    std::string exclude;  // excluded hosts, comma-separated
};

// One loop line over the numbered hosts, no line end; on 6.X and 7.X then
// the line that places the rules.
std::string connection_range_rule(Family family, const ConnectionRangeFields& f);
// One address-list line (CR LF) per excluded host, then the filter line (on
// 6.X and 7.X and the line that places it) without a line end.
std::string connection_network_rules(Family family, const ConnectionNetworkFields& f);

}  // namespace orvex::gen
