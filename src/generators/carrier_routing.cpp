#include "generators/carrier_routing.h"

#include "text/text.h"

namespace orvex::gen {

using text::script_value;

std::vector<std::string> carrier_address_list(const CarrierNetworks& carrier) {
    const std::string list = script_value(carrier.list);
    std::vector<std::string> out;
    out.reserve(carrier.networks.size() + 2);
    // Menu-relative lines keep a list of thousands of entries small.
    out.push_back("/ip firewall address-list");
    out.push_back("remove [find list=" + list + "]");
    const std::string add = "add list=" + list + " address=";
    for (const std::string& network : carrier.networks) out.push_back(add + script_value(network));
    return out;
}

std::string carrier_lists_script(const std::vector<CarrierNetworks>& carriers) {
    std::vector<std::string> out;
    for (const CarrierNetworks& carrier : carriers)
        for (std::string& line : carrier_address_list(carrier)) out.push_back(std::move(line));
    return text::lines_crlf(out);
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
