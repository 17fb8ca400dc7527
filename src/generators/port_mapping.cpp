#include "generators/port_mapping.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "text/text.h"

namespace orvex::gen {

namespace {

// The prefix length of a dotted mask such as 255.255.255.0, when it is one.
std::optional<int> prefix_length(const std::string& mask) {
    const auto parts = text::split(mask, ".");
    if (parts.size() != 4) return std::nullopt;
    std::uint32_t bits = 0;
    for (const std::string& part : parts) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int octet = std::stoi(part);
        if (octet > 255) return std::nullopt;
        bits = bits << 8 | std::uint32_t(octet);
    }
    const int ones = std::countl_one(bits);
    if (ones < 32 && (bits << ones) != 0) return std::nullopt;  // ones must come first
    return ones;
}

std::string network(const PppoeMappingFields& f, Family family) {
    if (is_current(family))
        if (const auto length = prefix_length(f.lan_mask)) return f.lan_network + "/" + std::to_string(*length);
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
    const std::string to_router_only = is_current(family) ? " dst-address-type=local" : "";
    return "/ip firewall nat add chain=dstnat src-address=" + script_value("!" + network(f, family)) +
           " dst-address=" + script_value("!" + f.lan_gateway) + to_router_only +
           " protocol=" + script_value(f.protocol) + " dst-port=" + script_value(f.wan_port) +
           " action=dst-nat to-addresses=" + script_value(f.host_ip) + " to-ports=" + script_value(f.lan_port) +
           " comment=\"" + text::escaped(f.comment) + "\"";
}

}  // namespace orvex::gen
