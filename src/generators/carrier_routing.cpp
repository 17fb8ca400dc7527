#include "generators/carrier_routing.h"

#include "text/text.h"

namespace orvex::gen {

using text::script_value;

void carrier_address_list(text::ScriptWriter& out, const CarrierNetworks& carrier) {
    const std::string list = script_value(carrier.list);
    // Menu-relative lines keep a list of thousands of entries small.
    out.add("/ip firewall address-list").end_line();
    out.add("remove [find list=").add(list).add("]").end_line();
    for (const std::string& network : carrier.networks)
        out.add("add list=").add(list).add(" address=").value(network).end_line();
}

std::size_t carrier_lists_bytes(const std::vector<CarrierNetworks>& carriers) {
    std::size_t bytes = 0;
    for (const CarrierNetworks& carrier : carriers)
        bytes += 64 + carrier.networks.size() * (std::string_view("add list= address=\r\n").size() +
                                                 carrier.list.size() + std::string_view("255.255.255.255/32").size());
    return bytes;
}

std::string carrier_lists_script(const std::vector<CarrierNetworks>& carriers) {
    text::ScriptWriter out(carrier_lists_bytes(carriers));
    for (const CarrierNetworks& carrier : carriers) carrier_address_list(out, carrier);
    return out.take();
}

std::string carrier_mark(const std::string& lan_interface, const std::string& list, const std::string& line_name,
                         std::size_t turn, std::size_t turns) {
    std::string match = "chain=prerouting in-interface=" + script_value(lan_interface) +
                        " dst-address-list=" + script_value(list) + " connection-state=new connection-mark=no-mark";
    if (turns > 1)
        match += " per-connection-classifier=both-addresses:" + std::to_string(turns) + "/" + std::to_string(turn);
    return "/ip firewall mangle add " + match + " action=mark-connection new-connection-mark=" + line_name +
           " passthrough=yes comment=" + line_name;
}

}  // namespace orvex::gen
