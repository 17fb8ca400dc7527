// Connections that FastTrack handles skip mangle and the queues. Limits written
// for the 6 and 7 families say so at their top rather than change the user's
// firewall unasked.
#pragma once

#include <string_view>

namespace orvex::gen {

inline constexpr std::string_view fasttrack_note =
    "# Connections handled by FastTrack skip these queues: disable the fasttrack-connection "
    "rule in /ip firewall filter for the limits to apply";

}  // namespace orvex::gen
