// What the profiles of the PPPoE, PPTP and L2TP servers share: the check
// boxes of the profile and the two optional time-outs.
#pragma once

#include <string>
#include <string_view>

namespace orvex::gen {

struct PppProfileOptions {
    bool idle_timeout_on = false;
    std::string idle_timeout;
    bool session_timeout_on = false;
    std::string session_timeout;
    bool use_compression = true, use_vj_compression = true, use_encryption = true, change_tcp_mss = false,
         only_one = true;
};

// " use-compression=yes ... only-one=yes", then the time-outs that are on.
std::string profile_options(const PppProfileOptions& o);

// " parameter=value" when `on`, else nothing.
std::string optional_part(bool on, std::string_view parameter, const std::string& value);

}  // namespace orvex::gen
