#include "generators/dual_line.h"

#include "text/text.h"

namespace orvex::gen {

std::string dual_line_install_script(const DualLineFields& f) {
    const bool telecom_first = f.primary == Carrier::telecom;
    const std::string& first_dns = telecom_first ? f.telecom_dns : f.netcom_dns;
    const std::string& second_dns = telecom_first ? f.netcom_dns : f.telecom_dns;
    return text::join_crlf({
        "/ ip add add interface=" + f.lan_interface + " address=" + f.lan_ip + "/" + f.lan_mask +
            " comment=\"Lan\"",
        "/ ip address add address=" + f.telecom_ip + "/" + f.telecom_mask +
            " interface=" + f.telecom_interface + " comment=\"Tel\" disabled=no",
        "/ ip address add address=" + f.netcom_ip + "/" + f.netcom_mask +
            " interface=" + f.netcom_interface + " comment=\"Cnc\" disabled=no",
        "/ ip firewall nat add chain=srcnat src-address=" + f.lan_network + "/" + f.lan_mask +
            " action=masquerade comment=\"\" disabled=no",
        "/ ip firewall nat add chain=dstnat src-address=" + f.lan_network + "/" + f.lan_mask +
            " protocol=udp dst-port=53 action=dst-nat to-addresses=" + f.lan_ip +
            " to-ports=53 comment=\"\" disabled=no",
        "/ ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss "
        "new-mss=" + f.tcp_mss,
        "/ ip dns set primary-dns=" + first_dns + " secondary-dns=" + second_dns +
            " allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w",
    });
}

std::string dual_line_route_script(const DualLineFields& f) {
    return split_routes(f.primary, f.telecom_gateway, f.netcom_gateway);
}

}  // namespace orvex::gen
