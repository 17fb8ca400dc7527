#include "generators/ping_limits.h"

#include <vector>

#include "text/text.h"

namespace orvex::gen {

std::string lan_ping_rule(const std::string& network, const std::string& mask) {
    return "/ ip firewall filter add chain=output src-address=" + network + "/" + mask +
           " protocol=icmp action=drop comment=\"" + network + " prohibited from the Ping\"";
}

std::string outside_ping_rule(const std::string& network, const std::string& mask) {
    return "/ ip firewall filter add chain=output src-address=!" + network + "/" + mask +
           " protocol=icmp action=drop comment=\"Prohibition of the net from outside the  Ping\"";
}

std::string connection_range_rule(const ConnectionRangeFields& f) {
    return ":for velmora from=" + f.first_number + " to=" + f.last_number +
           " do={/ip firewall filter add chain=forward src-address=(\"" + f.ip_prefix +
           ".\" . $velmora) protocol=tcp connection-limit=" + f.limit + ",32 action=drop}";
}

namespace {

// Without a comma the whole field is one host, even when empty. With commas
// every comma ends a host, so "a," is the single host "a".
std::vector<std::string> excluded_hosts(const std::string& exclude) {
    if (exclude.find(',') == std::string::npos) return {exclude};
    return text::split(exclude, ",");
}

}  // namespace

std::string connection_network_rules(const ConnectionNetworkFields& f) {
    std::string out;
    for (const std::string& host : excluded_hosts(f.exclude))
        out += "/ ip firewall address-list add address=" + host +
               " list=velmoraTcpList disabled=no" + std::string(text::crlf);
    // The comment is the GBK bytes of the Chinese words, as RouterOS hex escapes.
    out += "/ ip firewall filter add chain=forward src-address=" + f.network + "/" + f.mask +
           " src-address-list=!velmoraTcpList protocol=tcp connection-limit=" + f.limit +
           ",32 action=drop comment=\"TCP\\C1\\AC\\BD\\D3\\CA\\FD\\CF\\DE\\D6\\C6\\CE\\AA:" +
           f.limit + "\"";
    return out;
}

}  // namespace orvex::gen
