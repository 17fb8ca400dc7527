#include "generators/pppoe_server.h"

#include <vector>

#include "generators/rate.h"
#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

std::string pppoe_server_script(const PppoeServerFields& f, Family family) {
    using text::script_value;
    // Unlike the PPTP and L2TP profiles, local-address is the gateway here.
    std::vector<std::string> lines{
        menu_path(family, "ip pool add name=") + script_value(f.pool_name) +
            " ranges=" + script_value(f.pool_range),
        // The server menu is pppoe-server whatever the service is called.
        menu_path(family, "interface pppoe-server server add service-name=") + script_value(f.service_name) +
            " interface=" + script_value(f.pppoe_interface) + " one-session-per-host=yes disabled=no",
        menu_path(family, "ppp profile add name=") + name_value(family, f.profile_name) +
            " local-address=" + script_value(f.pppoe_gateway) + " remote-address=" + script_value(f.pool_name) +
            profile_options(f.profile, family) +
            optional_part(f.rate_limit_on, "rate-limit",
                          rate_bits(f.client_upload) + "/" + rate_bits(f.client_download)) +
            " dns-server=" + script_value(f.primary_dns + "," + f.secondary_dns),
    };
    // The install scripts masquerade the LAN range only: the pool's clients
    // reach the internet through a source NAT of their own.
    if (has_default_configuration(family))
        lines.push_back("/ip firewall nat add chain=srcnat src-address=" + script_value(f.pool_range) +
                        " action=masquerade");
    return text::join_crlf(lines);
}

}  // namespace orvex::gen
