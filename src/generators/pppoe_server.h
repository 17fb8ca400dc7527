// The router as a PPPoE access server: the clients' address pool, the server
// on one interface and the profile the clients receive.
#pragma once

#include <string>

namespace orvex::gen {

struct PppoeServerFields {
    std::string service_name, pppoe_interface, pool_range, pppoe_gateway, primary_dns,
        secondary_dns, pool_name, profile_name;
    bool rate_limit_on = false;
    std::string client_upload, client_download;  // KByte/s
    bool idle_timeout_on = false;
    std::string idle_timeout;
    bool session_timeout_on = false;
    std::string session_timeout;
    bool use_compression = true, use_vj_compression = true, use_encryption = true,
         change_tcp_mss = false, only_one = true;
};

// Three lines, no line break after the last.
std::string pppoe_server_script(const PppoeServerFields& f);

}  // namespace orvex::gen
