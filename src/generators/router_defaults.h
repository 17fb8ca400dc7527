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

namespace orvex::gen::router {

// Filter rules (each the text after "/ip firewall filter add ", e.g.
// "chain=input protocol=tcp dst-port=1723 action=accept"), added with
// comment=TAG and then moved, all together and in their order, to the top of
// the filter list: above the default configuration's accept and drop rules,
// where they take effect. On a blank router the move changes nothing.
std::vector<std::string> placed_filter_rules(std::string_view tag, const std::vector<std::string>& rules);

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

}  // namespace orvex::gen::router
