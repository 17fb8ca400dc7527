#include "generators/single_line.h"

#include "text/text.h"

namespace orvex::gen {

std::string static_ip_script(const StaticIpFields& f) {
    return text::join_crlf({
        "/ip address add address=" + f.lan_ip + "/" + f.lan_mask + " interface=" + f.lan_interface,
        "/ip address add address=" + f.wan_ip + "/" + f.wan_mask + " interface=" + f.wan_interface,
        "/ip route add gateway=" + f.wan_gateway,
        "/ip firewall nat add chain=srcnat action=masquerade src-address=" + f.lan_network + "/" +
            f.lan_mask,
        "/ip dns set primary-dns=" + f.primary_dns + " secondary-dns=" + f.secondary_dns,
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=" +
            f.tcp_mss,
    });
}

std::string pppoe_client_script(const PppoeClientFields& f) {
    return text::lines_crlf({
               "/ip address add address=" + f.lan_ip + "/" + f.lan_mask +
                   " interface=" + f.lan_interface + " comment=lan",
               "/interface pppoe-client add name=" + f.dial_name + " interface=" + f.wan_interface +
                   " user=" + f.account + " password=" + f.password +
                   " add-default-route=yes disabled=no",
               "/ip firewall nat add chain=srcnat action=masquerade src-address=" + f.lan_network +
                   "/" + f.lan_mask,
               "/ip dns set primary-dns=" + f.primary_dns + " secondary-dns=" + f.secondary_dns,
               "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss "
               "new-mss=" + f.tcp_mss,
           });
}

}  // namespace orvex::gen
