#include "generators/ppp_profile.h"

#include "text/text.h"

namespace orvex::gen {

namespace {

std::string yes_no(bool on) { return on ? "yes" : "no"; }

}  // namespace

std::string profile_options(const PppProfileOptions& o, Family family) {
    // The 7 family dropped Van Jacobson header compression from PPP profiles.
    const std::string vj_compression =
        family == Family::v7 ? "" : " use-vj-compression=" + yes_no(o.use_vj_compression);
    return " use-compression=" + yes_no(o.use_compression) + vj_compression +
           " use-encryption=" + yes_no(o.use_encryption) + " change-tcp-mss=" + yes_no(o.change_tcp_mss) +
           " only-one=" + yes_no(o.only_one) + optional_part(o.idle_timeout_on, "idle-timeout", o.idle_timeout) +
           optional_part(o.session_timeout_on, "session-timeout", o.session_timeout);
}

std::string name_value(Family family, std::string_view name) {
    return spells_out_defaults(family) ? "\"" + text::escaped(name) + "\"" : text::script_value(name);
}

std::string optional_part(bool on, std::string_view parameter, const std::string& value) {
    return on ? " " + std::string(parameter) + "=" + text::script_value(value) : "";
}

}  // namespace orvex::gen
