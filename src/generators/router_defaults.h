// Forms that make a 6.X/7.X script work on the router as it is: one running
// RouterOS's default configuration (FastTrack, an input chain that drops what
// does not come from the LAN) and a blank one. Default rules are found by what
// they do, so on a blank router the same commands change nothing and fail
// nothing. Every page that adds filter rules or touches FastTrack writes these
// lines through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generators/family.h"

namespace orvex::gen::router {

// Filter rules (each the text after "/ip firewall filter add ", e.g.
// "chain=input protocol=tcp dst-port=1723 action=accept"), added with
// comment=TAG and then moved, all together and in their order, to the top of
// the filter list: above the default configuration's accept and drop rules,
// where they take effect. On a blank router the move changes nothing.
std::vector<std::string> placed_filter_rules(std::string_view tag, const std::vector<std::string>& rules);

// The one line that moves every filter rule whose comment is COMMENT above
// the first rule that is neither dynamic nor so commented: for rules a script
// adds in a loop or with a comment of the user's. COMMENT is the value as the
// script writes it (quoted where it needs to be); never empty, or it would
// gather every rule without a comment. placed_filter_rules ends with it.
std::string place_tagged_rules(std::string_view comment);

// Keeps FastTrack off marked connections, so per-line connection and routing
// marks apply (load balancing, split routing). A `#` line says how to undo.
std::vector<std::string> fasttrack_skip_marked();

// Switches FastTrack off, so every connection passes the queues (rate limits,
// PCQ). A `#` line says how to undo.
std::vector<std::string> fasttrack_off();

// With allow-remote-requests=yes the router answers DNS: drop UDP and TCP 53
// arriving on each WAN interface, placed as placed_filter_rules does.
std::vector<std::string> dns_wan_drop(const std::vector<std::string>& wan_interfaces);

// A feature that device-mode (7.17 and later) can switch off: "scheduler",
// "fetch", "pptp", "l2tp", ...
//  - device_mode_note: the script's first `#` line saying it needs the feature.
//  - device_mode_check (7.X only): reads /system device-mode at run time and
//    logs a clear warning when the feature is off; on a release without
//    device-mode it does nothing.
std::string device_mode_note(std::string_view feature);
std::string device_mode_check(std::string_view feature);
// For a script that needs more than one feature (a scheduled fetch).
std::string device_mode_note(const std::vector<std::string_view>& features);
// The lines such a script starts with: the note and, on 7.X, the check of
// the feature it uses at run time (a script the scheduler runs checks fetch:
// were the scheduler off, it would not run to tell).
std::vector<std::string> device_mode_lines(Family family, const std::vector<std::string_view>& needs,
                                           std::string_view checked);

}  // namespace orvex::gen::router
