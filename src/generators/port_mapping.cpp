#include "generators/port_mapping.h"

namespace orvex::gen {

std::string fixed_mapping_rule(const FixedMappingFields& f) {
    return "/ip firewall nat add chain=dstnat dst-address=" + f.wan_ip + " protocol=" + f.protocol +
           " dst-port=" + f.wan_port + " action=dst-nat to-addresses=" + f.lan_ip +
           " to-ports=" + f.lan_port + " comment=\"" + f.comment + "\"";
}

std::string pppoe_mapping_rule(const PppoeMappingFields& f) {
    return "/ip firewall nat add chain=dstnat src-address=!" + f.lan_network + "/" + f.lan_mask +
           " dst-address=!" + f.lan_gateway + " protocol=" + f.protocol + " dst-port=" +
           f.wan_port + " action=dst-nat to-addresses=" + f.host_ip + " to-ports=" +
           f.lan_port + " comment=\"" + f.comment + "\"";
}

}  // namespace orvex::gen
