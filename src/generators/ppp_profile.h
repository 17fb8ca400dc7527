// What the profiles of the PPPoE, PPTP and L2TP servers share: the check
// boxes of the profile and the two optional time-outs.
#pragma once

#include <string>
#include <string_view>

#include "generators/family.h"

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
// The 7 family has no use-vj-compression; the check box is left out there.
std::string profile_options(const PppProfileOptions& o, Family family);

// A name the old scripts always quote ("name=\"x\""); the 6 and 7 forms
// quote it only when it needs quotes.
std::string name_value(Family family, std::string_view name);

// " parameter=value" when `on`, else nothing; the value as a script takes it.
std::string optional_part(bool on, std::string_view parameter, const std::string& value);

}  // namespace orvex::gen
