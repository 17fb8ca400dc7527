#include "generators/arp.h"

#include "text/text.h"

namespace orvex::gen {

namespace {

using text::script_value;

std::string arp_mode_line(Family family, const std::string& interface, const char* mode) {
    return menu_path(family, "interface ethernet set ") + script_value(interface) + " arp=" + mode;
}

}  // namespace

std::string arp_binding_line(Family family, const std::string& ip, const std::string& mac,
                             const std::string& interface) {
    return menu_path(family, "ip arp add address=") + script_value(ip) + " mac-address=" + script_value(mac) +
           " interface=" + script_value(interface);
}

// 6.X and 7.X: an entry still being resolved has no MAC address and cannot be
// added; it is passed over rather than ending the loop.
std::string arp_batch_binding_line(Family family) {
    if (has_error_handling(family))
        return ":foreach i in=[/ip arp find where dynamic] do={:do {/ip arp add "
               "address=[/ip arp get $i address] mac-address=[/ip arp get $i mac-address] "
               "interface=[/ip arp get $i interface]} on-error={}}";
    return ":foreach velmora in=[/ip arp find dynamic=yes ] do={/ip arp add copy-from=$velmora}";
}

// 2.9.X and 3.X remove every entry; 6.X and 7.X the static ones, which are
// the bindings (dynamic entries come back by themselves).
std::string arp_removal_line(Family family) {
    if (carries_corrections(family)) return "/ip arp remove [find where !dynamic]";
    return ":foreach velmora in=[/ip arp find] do={/ip arp remove $velmora}";
}

std::string arp_reply_only_line(Family family, const std::string& interface) {
    return arp_mode_line(family, interface, "reply-only");
}

std::string arp_enabled_line(Family family, const std::string& interface) {
    return arp_mode_line(family, interface, "enabled");
}

}  // namespace orvex::gen
