// Dynamic DNS: a router script, run from the scheduler, that sends the
// address of one interface to the provider when it has changed.
#pragma once

#include <string>

#include "generators/family.h"

namespace orvex::gen {

struct DdnsFields {
    std::string ddns_user, ddns_password, ddns_host, ddns_interface, ddns_update_address;
};

// Lines joined by CR LF, none after the last. Each value stands inside the
// quotes of its variable, with its escapes.
//
// The 2.9.x and 3.x scripts send the update through the router's DNS-update
// tool. That tool speaks RFC 2136 to a DNS server, not to a web account, so
// the 6.X and 7.X script fetches the provider's HTTP update address instead
// (the common dyndns2 form: address?hostname=HOST&myip=IP, with the account
// as HTTP user and password) and sends the router's version as user agent.
std::string ddns_script(Family family, const DdnsFields& f);

}  // namespace orvex::gen
