#include "generators/multi_line_static.h"

#include <vector>

#include "text/text.h"

namespace orvex::gen {

namespace {


}  // namespace

std::string static_balance_header(const StaticBalanceFields& f) {
    return text::lines_crlf({
        "/ip address add address=" + f.lan_ip + "/" + f.lan_mask + " interface=" + f.lan_interface +
            " comment=lan",
        "/ip dns set primary-dns=" + f.primary_dns + " secondary-dns=" + f.secondary_dns +
            " allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=" +
            f.tcp_mss,
    });
}

std::string static_balance_block(const StaticBalanceFields& f, const StaticLine& line,
                                 std::size_t line_no, std::size_t line_count) {
    const std::string n = std::to_string(line_no);
    // nth=every,counter,packet: new connections go to the lines in turn.
    const std::string nth = std::to_string(line_count - 1) + ",1," + std::to_string(line_no - 1);
    return text::lines_crlf({
        "/ip address add address=" + line.wan_ip + "/" + line.wan_mask +
            " interface=" + line.wan_interface + " comment=\"" + n + "\"",
        "/ip route add gateway=" + line.wan_gateway + " routing-mark=" + n + " comment=\"" + n + "\"",
        "/ip firewall mangle add chain=prerouting in-interface=" + f.lan_interface +
            " connection-state=new nth=" + nth + " action=mark-connection new-connection-mark=" + n +
            " passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=" + f.lan_interface +
            " connection-mark=" + n + " action=mark-routing new-routing-mark=" + n +
            " passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=" + n + " action=src-nat to-addresses=" +
            line.wan_ip + " to-ports=0-65535 comment=\"" + n + "\" disabled=no",
    });
}

std::string static_split_header(const StaticSplitFields& f) {
    return text::lines_crlf({
        "/ip address add address=" + f.lan_ip + "/" + f.lan_mask + " interface=" + f.lan_interface +
            " comment=lan",
        "/ip dns set primary-dns=" + f.primary_dns + " secondary-dns=" + f.secondary_dns +
            " allow-remote-requests=yes",
        "/ip firewall nat add action=masquerade chain=srcnat src-address=" + f.lan_network + "/" +
            f.lan_mask,
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=" +
            f.tcp_mss,
    });
}

std::string static_split_block(const StaticSplitLine& line, std::size_t line_no) {
    const std::string n = std::to_string(line_no);
    return text::lines_crlf({
        "/ip address add address=" + line.wan_ip + "/" + line.wan_mask +
            " interface=" + line.wan_interface + " comment=\"" + n + "\"",
        "/ip firewall mangle add chain=prerouting src-address=" + line.split_range +
            " action=mark-routing new-routing-mark=" + n + " comment=" + n,
        "/ip route add gateway=" + line.wan_gateway + " routing-mark=" + n + " comment=" + n,
    });
}

}  // namespace orvex::gen
