#include "generators/pppoe_server.h"

#include "generators/rate.h"
#include "text/text.h"

namespace orvex::gen {

std::string pppoe_server_script(const PppoeServerFields& f) {
    // Unlike the PPTP and L2TP profiles, local-address is the gateway here.
    return text::join_crlf({
        "/ ip pool add name=" + f.pool_name + " ranges=" + f.pool_range,
        "/ interface " + f.service_name + " server add service-name=" + f.service_name +
            " interface=" + f.pppoe_interface + " one-session-per-host=yes disabled=no",
        "/ ppp profile add name=\"" + f.profile_name + "\" local-address=" + f.pppoe_gateway +
            " remote-address=" + f.pool_name + profile_options(f.profile) +
            optional_part(f.rate_limit_on, "rate-limit",
                          rate_bits(f.client_upload) + "/" + rate_bits(f.client_download)) +
            " dns-server=" + f.primary_dns + "," + f.secondary_dns,
    });
}

}  // namespace orvex::gen
