#include "generators/port_ip_blocking.h"

#include "text/text.h"

namespace orvex::gen {

std::string port_block_rule_29x(const PortBlockFields& f) {
    return "/ip firewall filter add chain=output protocol=" + f.protocol + " port=" + f.port +
           " action=drop comment=\"" + f.comment + "\"";
}

std::string port_block_rule_3x(const PortBlockFields& f) {
    return "/ip  firewall filter add chain=output protocol=" + f.protocol + " dst-port=" + f.port +
           " action=drop comment=\"" + f.comment + "\"";
}

std::string address_block_rule(const std::string& ip, const std::string& mask,
                               const std::string& comment) {
    return "/ip firewall filter add chain=forward dst-address=" + ip + "/" + mask +
           " action=drop comment=\"" + comment + "\"";
}

std::string list_entry_line(const std::string& ip, const std::string& mask,
                            const std::string& list, const std::string& comment) {
    return "/ ip firewall address-list add address=" + ip + "/" + mask + " list=\"" + list +
           "\" comment=\"" + comment + "\"";
}

std::vector<std::string> batch_addresses(const std::string& text) {
    return text::split(text, text::crlf);
}

std::string batch_list_lines(const std::vector<std::string>& addresses, const std::string& list) {
    constexpr std::string_view fixed = "/ ip firewall address-list add address= list=\"\" disabled=no\r\n";
    std::size_t size = addresses.size() * (fixed.size() + list.size());
    for (const std::string& address : addresses) size += address.size();
    std::string out;
    out.reserve(size);  // a long batch is not copied again and again as it grows
    for (const std::string& address : addresses)
        out.append("/ ip firewall address-list add address=").append(address).append(" list=\"")
            .append(list).append("\" disabled=no").append(text::crlf);
    return out;
}

}  // namespace orvex::gen
