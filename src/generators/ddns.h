// Dynamic DNS: a router script, run from the scheduler, that sends the
// address of one interface to the provider when it has changed.
#pragma once

#include <string>

namespace orvex::gen {

struct DdnsFields {
    std::string ddns_user, ddns_password, ddns_host, ddns_interface;
};

// Lines joined by CR LF, none after the last. Values go in as they are.
std::string ddns_script_2x(const DdnsFields& f);
std::string ddns_script_3x(const DdnsFields& f);

}  // namespace orvex::gen
