#include "generators/arp.h"

namespace orvex::gen {

std::string arp_binding_line(const std::string& ip, const std::string& mac,
                             const std::string& interface) {
    return "/ ip arp add address=" + ip + " mac-address=" + mac + " interface=" + interface;
}

std::string arp_batch_binding_line() {
    return ":foreach velmora in=[/ip arp find dynamic=yes ] do={/ip arp add copy-from=$velmora}";
}

std::string arp_removal_line() {
    return ":foreach velmora in=[/ip arp find] do={/ip arp remove $velmora}";
}

std::string arp_reply_only_line(const std::string& interface) {
    return "/ interface ethernet set " + interface + " arp=reply-only";
}

std::string arp_enabled_line(const std::string& interface) {
    return "/ interface ethernet set " + interface + " arp=enabled";
}

}  // namespace orvex::gen
