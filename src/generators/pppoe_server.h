// The router as a PPPoE access server: the clients' address pool, the server
// on one interface and the profile the clients receive.
#pragma once

#include <string>

#include "generators/ppp_profile.h"

namespace orvex::gen {

struct PppoeServerFields {
    std::string service_name, pppoe_interface, pool_range, pppoe_gateway, primary_dns,
        secondary_dns, pool_name, profile_name;
    bool rate_limit_on = false;
    std::string client_upload, client_download;  // KByte/s
    PppProfileOptions profile;
};

// Three lines, no line break after the last; on 6.X and 7.X a fourth, the
// source NAT of the pool.
std::string pppoe_server_script(const PppoeServerFields& f, Family family);

}  // namespace orvex::gen
