#include "generators/port_mapping.h"


#include "text/ipv4.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::string network(const PppoeMappingFields& f, Family family) {
    if (carries_corrections(family))
        if (const auto length = ipv4::mask_length(f.lan_mask)) return f.lan_network + "/" + std::to_string(*length);
    return f.lan_network + "/" + f.lan_mask;
}

}  // namespace

std::string fixed_mapping_rule(const FixedMappingFields& f) {
    using text::script_value;
    return "/ip firewall nat add chain=dstnat dst-address=" + script_value(f.wan_ip) +
           " protocol=" + script_value(f.protocol) + " dst-port=" + script_value(f.wan_port) +
           " action=dst-nat to-addresses=" + script_value(f.lan_ip) + " to-ports=" + script_value(f.lan_port) +
           " comment=\"" + text::escaped(f.comment) + "\"";
}

std::string pppoe_mapping_rule(const PppoeMappingFields& f, Family family) {
    using text::script_value;
    const std::string to_router_only = carries_corrections(family) ? " dst-address-type=local" : "";
    return "/ip firewall nat add chain=dstnat src-address=" + script_value("!" + network(f, family)) +
           " dst-address=" + script_value("!" + f.lan_gateway) + to_router_only +
           " protocol=" + script_value(f.protocol) + " dst-port=" + script_value(f.wan_port) +
           " action=dst-nat to-addresses=" + script_value(f.host_ip) + " to-ports=" + script_value(f.lan_port) +
           " comment=\"" + text::escaped(f.comment) + "\"";
}

}  // namespace orvex::gen
