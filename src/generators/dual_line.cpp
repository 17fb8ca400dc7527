#include "generators/dual_line.h"

#include "text/text.h"

namespace orvex::gen {

namespace {

using text::script_value;

std::string with_mask(const std::string& address, const std::string& mask) {
    return script_value(address + "/" + mask);
}

// The old families' seven lines, in their abbreviated and spaced menu words.
std::string old_install_script(const DualLineFields& f, const std::string& first_dns,
                               const std::string& second_dns) {
    const std::string lan = with_mask(f.lan_network, f.lan_mask);
    return text::join_crlf({
        "/ ip add add interface=" + script_value(f.lan_interface) + " address=" + with_mask(f.lan_ip, f.lan_mask) +
            " comment=\"Lan\"",
        "/ ip address add address=" + with_mask(f.telecom_ip, f.telecom_mask) +
            " interface=" + script_value(f.telecom_interface) + " comment=\"Tel\" disabled=no",
        "/ ip address add address=" + with_mask(f.netcom_ip, f.netcom_mask) +
            " interface=" + script_value(f.netcom_interface) + " comment=\"Cnc\" disabled=no",
        "/ ip firewall nat add chain=srcnat src-address=" + lan + " action=masquerade comment=\"\" disabled=no",
        "/ ip firewall nat add chain=dstnat src-address=" + lan +
            " protocol=udp dst-port=53 action=dst-nat to-addresses=" + script_value(f.lan_ip) +
            " to-ports=53 comment=\"\" disabled=no",
        "/ ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss "
        "new-mss=" + script_value(f.tcp_mss),
        "/ ip dns set primary-dns=" + script_value(first_dns) + " secondary-dns=" + script_value(second_dns) +
            " allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w",
    });
}

// Only segments larger than the new size are clamped: without the range the
// rule would also raise a smaller MSS a peer asked for. A size that is not a
// number gets no range.
std::string mss_clamp(const std::string& tcp_mss) {
    const bool number = !tcp_mss.empty() && tcp_mss.size() <= 5 &&
                        tcp_mss.find_first_not_of("0123456789") == std::string::npos;
    if (!number || text::read_integer(tcp_mss) >= 65535) return "";
    return " tcp-mss=" + std::to_string(text::read_integer(tcp_mss) + 1) + "-65535";
}

// The same meaning in the 6 and 7 families' forms: full menu words, the DNS
// servers as one list, MSS clamped only downwards.
std::string current_install_script(const DualLineFields& f, const std::string& first_dns,
                                   const std::string& second_dns) {
    const std::string lan = with_mask(f.lan_network, f.lan_mask);
    return text::join_crlf({
        "/ip address add address=" + with_mask(f.lan_ip, f.lan_mask) + " interface=" +
            script_value(f.lan_interface) + " comment=Lan",
        "/ip address add address=" + with_mask(f.telecom_ip, f.telecom_mask) + " interface=" +
            script_value(f.telecom_interface) + " comment=Tel",
        "/ip address add address=" + with_mask(f.netcom_ip, f.netcom_mask) + " interface=" +
            script_value(f.netcom_interface) + " comment=Cnc",
        "/ip firewall nat add chain=srcnat src-address=" + lan + " action=masquerade",
        "/ip firewall nat add chain=dstnat src-address=" + lan +
            " protocol=udp dst-port=53 action=dst-nat to-addresses=" + script_value(f.lan_ip) + " to-ports=53",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn" + mss_clamp(f.tcp_mss) +
            " action=change-mss new-mss=" + script_value(f.tcp_mss),
        "/ip dns set servers=" + script_value(first_dns + "," + second_dns) +
            " allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w",
    });
}

}  // namespace

std::string dual_line_install_script(const DualLineFields& f, Family family) {
    const bool telecom_first = f.primary == Carrier::telecom;
    const std::string& first_dns = telecom_first ? f.telecom_dns : f.netcom_dns;
    const std::string& second_dns = telecom_first ? f.netcom_dns : f.telecom_dns;
    return is_current(family) ? current_install_script(f, first_dns, second_dns)
                              : old_install_script(f, first_dns, second_dns);
}

std::string dual_line_route_script(const DualLineFields& f, Family family) {
    return split_routes(f.primary, f.telecom_gateway, f.netcom_gateway, family);
}

}  // namespace orvex::gen
