#include "generators/multi_line_lan.h"

#include "text/text.h"

namespace orvex::gen {

namespace {

std::string lan_address(const LanFields& f) {
    return "/ip address add address=" + f.lan_ip + "/" + f.lan_mask + " interface=" + f.lan_interface +
           " comment=lan";
}

std::string dns(const LanFields& f) {
    return "/ip dns set primary-dns=" + f.primary_dns + " secondary-dns=" + f.secondary_dns +
           " allow-remote-requests=yes";
}

std::string mss_clamp(const LanFields& f) {
    return "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=" +
           f.tcp_mss;
}

}  // namespace

std::string balance_header(const LanFields& f) { return text::lines_crlf({lan_address(f), dns(f), mss_clamp(f)}); }

std::string split_header(const LanFields& f, const std::string& lan_network) {
    return text::lines_crlf({
        lan_address(f),
        dns(f),
        "/ip firewall nat add action=masquerade chain=srcnat src-address=" + lan_network + "/" + f.lan_mask,
        mss_clamp(f),
    });
}

std::vector<std::string> balance_marks(const std::string& lan_interface, std::size_t line_no,
                                       std::size_t line_count, const std::string& to_address) {
    const std::string n = std::to_string(line_no);
    // nth=every,counter,packet: new connections go to the lines in turn.
    const std::string nth = std::to_string(line_count - 1) + ",1," + std::to_string(line_no - 1);
    return {
        "/ip firewall mangle add chain=prerouting in-interface=" + lan_interface +
            " connection-state=new nth=" + nth + " action=mark-connection new-connection-mark=" + n +
            " passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=" + lan_interface + " connection-mark=" + n +
            " action=mark-routing new-routing-mark=" + n + " passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=" + n + " action=src-nat to-addresses=" +
            to_address + " to-ports=0-65535 comment=\"" + n + "\" disabled=no",
    };
}

}  // namespace orvex::gen
