#include "generators/single_line.h"

#include "text/text.h"

namespace orvex::gen {

namespace {

std::string address(const std::string& ip, const std::string& mask) {
    return text::script_value(ip + "/" + mask);
}

std::string masquerade_line(const std::string& lan_network, const std::string& lan_mask) {
    return "/ip firewall nat add chain=srcnat action=masquerade src-address=" +
           address(lan_network, lan_mask);
}

}  // namespace

std::string dns_line(Family family, const std::string& primary, const std::string& secondary) {
    // servers= took over from the two fields in 4.6.
    if (!carries_corrections(family))
        return "/ip dns set primary-dns=" + text::script_value(primary) +
               " secondary-dns=" + text::script_value(secondary);
    std::string servers = primary;
    if (!secondary.empty()) servers += (servers.empty() ? "" : ",") + secondary;
    return "/ip dns set servers=" + text::script_value(servers);
}

std::string mss_line(Family family, const std::string& tcp_mss) {
    std::string match = "protocol=tcp tcp-flags=syn";
    const auto mss = text::read_integer(tcp_mss);
    if (carries_corrections(family) && mss >= 1 && mss <= 65534)
        match += " tcp-mss=" + std::to_string(mss + 1) + "-65535";
    return "/ip firewall mangle add chain=forward " + match +
           " action=change-mss new-mss=" + text::script_value(tcp_mss);
}

std::string static_ip_script(Family family, const StaticIpFields& f) {
    const std::string route = carries_corrections(family) ? "/ip route add dst-address=0.0.0.0/0 gateway="
                                                   : "/ip route add gateway=";
    return text::join_crlf({
        "/ip address add address=" + address(f.lan_ip, f.lan_mask) +
            " interface=" + text::script_value(f.lan_interface),
        "/ip address add address=" + address(f.wan_ip, f.wan_mask) +
            " interface=" + text::script_value(f.wan_interface),
        route + text::script_value(f.wan_gateway),
        masquerade_line(f.lan_network, f.lan_mask),
        dns_line(family, f.primary_dns, f.secondary_dns),
        mss_line(family, f.tcp_mss),
    });
}

std::string pppoe_client_script(Family family, const PppoeClientFields& f) {
    return text::lines_crlf({
        "/ip address add address=" + address(f.lan_ip, f.lan_mask) +
            " interface=" + text::script_value(f.lan_interface) + " comment=lan",
        "/interface pppoe-client add name=" + text::script_value(f.dial_name) +
            " interface=" + text::script_value(f.wan_interface) + " user=" + text::script_value(f.account) +
            " password=" + text::script_value(f.password) + " add-default-route=yes disabled=no",
        masquerade_line(f.lan_network, f.lan_mask),
        dns_line(family, f.primary_dns, f.secondary_dns),
        mss_line(family, f.tcp_mss),
    });
}

}  // namespace orvex::gen
