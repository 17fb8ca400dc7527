// The profile options as the PPPoE server page and the PPTP and L2TP pages
// name their fields.
#pragma once

#include "generators/ppp_profile.h"
#include "pages/page_model.h"

namespace orvex::pages {

inline gen::PppProfileOptions ppp_profile_options(const PageState& s) {
    return {
        .idle_timeout_on = s.checked("idle_timeout_on"),
        .idle_timeout = s.field("idle_timeout"),
        .session_timeout_on = s.checked("session_timeout_on"),
        .session_timeout = s.field("session_timeout"),
        .use_compression = s.checked("use_compression"),
        .use_vj_compression = s.checked("use_vj_compression"),
        .use_encryption = s.checked("use_encryption"),
        .change_tcp_mss = s.checked("change_tcp_mss"),
        .only_one = s.checked("only_one"),
    };
}

}  // namespace orvex::pages
