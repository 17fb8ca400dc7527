#include "generators/pppoe_server.h"

#include <string_view>

#include "generators/rate.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::string yes_no(bool on) { return on ? "yes" : "no"; }

std::string optional_part(bool on, std::string_view parameter, const std::string& value) {
    return on ? " " + std::string(parameter) + "=" + value : "";
}

}  // namespace

std::string pppoe_server_script(const PppoeServerFields& f) {
    // Unlike the PPTP and L2TP profiles, local-address is the gateway here.
    return text::join_crlf({
        "/ ip pool add name=" + f.pool_name + " ranges=" + f.pool_range,
        "/ interface " + f.service_name + " server add service-name=" + f.service_name +
            " interface=" + f.pppoe_interface + " one-session-per-host=yes disabled=no",
        "/ ppp profile add name=\"" + f.profile_name + "\" local-address=" + f.pppoe_gateway +
            " remote-address=" + f.pool_name +
            " use-compression=" + yes_no(f.use_compression) +
            " use-vj-compression=" + yes_no(f.use_vj_compression) +
            " use-encryption=" + yes_no(f.use_encryption) +
            " change-tcp-mss=" + yes_no(f.change_tcp_mss) + " only-one=" + yes_no(f.only_one) +
            optional_part(f.idle_timeout_on, "idle-timeout", f.idle_timeout) +
            optional_part(f.session_timeout_on, "session-timeout", f.session_timeout) +
            optional_part(f.rate_limit_on, "rate-limit",
                          rate_bits(f.client_upload) + "/" + rate_bits(f.client_download)) +
            " dns-server=" + f.primary_dns + "," + f.secondary_dns,
    });
}

}  // namespace orvex::gen
