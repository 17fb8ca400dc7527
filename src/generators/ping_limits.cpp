#include "generators/ping_limits.h"

#include <vector>

#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

using text::escaped;
using text::script_value;

// The comment that finds the range rules again to place them.
constexpr std::string_view connection_range_tag = "tcp-connection-limit";

std::string address(const std::string& network, const std::string& mask) {
    return network + "/" + mask;
}

// 2.9.X and 3.X drop what the router sends from those addresses; that also
// drops the router's own pings and the ICMP errors it sends. 6.X and 7.X drop
// the echo requests that reach the router, and nothing else, above the
// default configuration's rule that accepts ICMP.
std::string ping_rule(Family family, const std::string& source, const std::string& comment) {
    const std::string comment_value = "\"" + comment + "\"";
    if (!has_default_configuration(family))
        return "/ ip firewall filter add chain=output src-address=" + script_value(source) +
               " protocol=icmp action=drop comment=" + comment_value;
    return text::join_crlf({
        "/ip firewall filter add chain=input src-address=" + script_value(source) +
            " protocol=icmp icmp-options=8:0 action=drop comment=" + comment_value,
        router::place_tagged_rules(comment_value),
    });
}

// A limit counts the connections of each host (/32). 6.X and 7.X test only
// new connections, so a host over the limit keeps the ones it has.
std::string connection_limit(Family family, const std::string& limit) {
    return std::string(has_default_configuration(family) ? "connection-state=new " : "") +
           "connection-limit=" + script_value(limit + ",32");
}

// 2.9.X and 3.X: without a comma the whole field is one host, even when
// empty; with commas every comma ends a host, so "a," is the single host "a".
// 6.X and 7.X: every piece between commas that is not blank, trimmed.
std::vector<std::string> excluded_hosts(Family family, const std::string& exclude) {
    if (carries_corrections(family)) {
        std::vector<std::string> hosts;
        for (const std::string& piece : text::split(exclude, ","))
            if (std::string host = text::trimmed(piece); !host.empty()) hosts.push_back(host);
        return hosts;
    }
    if (exclude.find(',') == std::string::npos) return {exclude};
    return text::split(exclude, ",");
}

}  // namespace

std::string lan_ping_rule(Family family, const std::string& network, const std::string& mask) {
    return ping_rule(family, address(network, mask), escaped(network) + " prohibited from the Ping");
}

std::string outside_ping_rule(Family family, const std::string& network, const std::string& mask) {
    return ping_rule(family, "!" + address(network, mask),
                     carries_corrections(family) ? "Prohibition of the net from outside the Ping"
                                          : "Prohibition of the net from outside the  Ping");
}

std::string connection_range_rule(Family family, const ConnectionRangeFields& f) {
    const std::string range = script_value(f.first_number) + " to=" + script_value(f.last_number);
    if (has_default_configuration(family))
        return ":for i from=" + range + " do={/ip firewall filter add chain=forward src-address=\"" +
               escaped(f.ip_prefix) + ".$i\" protocol=tcp " + connection_limit(family, f.limit) +
               " action=drop comment=" + std::string(connection_range_tag) + "}" + std::string(text::crlf) +
               router::place_tagged_rules(connection_range_tag);
    return ":for velmora from=" + range + " do={/ip firewall filter add chain=forward src-address=(\"" +
           escaped(f.ip_prefix) + ".\" . $velmora) protocol=tcp " + connection_limit(family, f.limit) +
           " action=drop}";
}

std::string connection_network_rules(Family family, const ConnectionNetworkFields& f) {
    const std::string menu = menu_path(family, "ip firewall ");
    const std::string list_entry_end = spells_out_defaults(family) ? " disabled=no" : "";
    std::string out;
    for (const std::string& host : excluded_hosts(family, f.exclude))
        out += menu + "address-list add address=" + script_value(host) + " list=velmoraTcpList" +
               list_entry_end + std::string(text::crlf);
    // The comment is the GBK bytes of the Chinese words, as RouterOS hex escapes.
    const std::string comment = "\"TCP\\C1\\AC\\BD\\D3\\CA\\FD\\CF\\DE\\D6\\C6\\CE\\AA:" + escaped(f.limit) + "\"";
    out += menu + "filter add chain=forward src-address=" + script_value(address(f.network, f.mask)) +
           " src-address-list=!velmoraTcpList protocol=tcp " + connection_limit(family, f.limit) +
           " action=drop comment=" + comment;
    if (has_default_configuration(family)) out += std::string(text::crlf) + router::place_tagged_rules(comment);
    return out;
}

}  // namespace orvex::gen
