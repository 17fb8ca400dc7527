#include "generators/dual_line.h"

#include "generators/carrier_routing.h"
#include "generators/multi_line_lan.h"
#include "generators/router_defaults.h"
#include "generators/single_line.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

using text::script_value;

std::string with_mask(const std::string& address, const std::string& mask) {
    return script_value(address + "/" + mask);
}

// The old families' seven lines, in their abbreviated and spaced menu words.
std::string old_install_script(const DualLineFields& f, const std::string& first_dns,
                               const std::string& second_dns) {
    const std::string lan = with_mask(f.lan_network, f.lan_mask);
    return text::join_crlf({
        "/ ip add add interface=" + script_value(f.lan_interface) + " address=" + with_mask(f.lan_ip, f.lan_mask) +
            " comment=\"Lan\"",
        "/ ip address add address=" + with_mask(f.telecom_ip, f.telecom_mask) +
            " interface=" + script_value(f.telecom_interface) + " comment=\"Tel\" disabled=no",
        "/ ip address add address=" + with_mask(f.netcom_ip, f.netcom_mask) +
            " interface=" + script_value(f.netcom_interface) + " comment=\"Cnc\" disabled=no",
        "/ ip firewall nat add chain=srcnat src-address=" + lan + " action=masquerade comment=\"\" disabled=no",
        "/ ip firewall nat add chain=dstnat src-address=" + lan +
            " protocol=udp dst-port=53 action=dst-nat to-addresses=" + script_value(f.lan_ip) +
            " to-ports=53 comment=\"\" disabled=no",
        "/ ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss "
        "new-mss=" + script_value(f.tcp_mss),
        "/ ip dns set primary-dns=" + script_value(first_dns) + " secondary-dns=" + script_value(second_dns) +
            " allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w",
    });
}

// The two lines as the multi-line scripts route them: the first line (Tel)
// is line1, the second (Cnc) line2, whichever is primary.
std::vector<RoutedLine> routed_lines(const DualLineFields& f) {
    return {
        {.interface = f.telecom_interface, .gateway = f.telecom_gateway, .nat_address = {}, .split_range = {},
         .carrier = {}},
        {.interface = f.netcom_interface, .gateway = f.netcom_gateway, .nat_address = {}, .split_range = {},
         .carrier = {}},
    };
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Line numbers (line1 the first line) of the primary and the secondary line.
std::size_t primary_no(const DualLineFields& f) { return f.primary == Carrier::telecom ? 1 : 2; }
std::size_t secondary_no(const DualLineFields& f) { return 3 - primary_no(f); }

const std::string& carrier_of(const DualLineFields& f, std::size_t line_no) {
    return line_no == 1 ? f.telecom_carrier : f.netcom_carrier;
}

// The secondary carrier's list, when it has one of its own: with both lines
// on one carrier there is nothing to split.
std::string secondary_list(const DualLineFields& f) {
    const std::string& secondary = carrier_of(f, secondary_no(f));
    return secondary == carrier_of(f, primary_no(f)) ? std::string{} : secondary;
}

// The same meaning in the 6 and 7 families' forms: full menu words, the DNS
// servers as one list, MSS clamped only downwards. Then what the router as
// it is needs: FastTrack off marked connections, DNS dropped from the lines,
// and replies leaving by the line their connection came in on (each line's
// own table, failing over to the other).
std::string current_install_script(Family family, const DualLineFields& f, const std::string& first_dns,
                                   const std::string& second_dns) {
    const std::string lan = with_mask(f.lan_network, f.lan_mask);
    const std::vector<RoutedLine> lines = routed_lines(f);
    std::vector<std::string> out = router::fasttrack_skip_marked();
    append(out, routing_tables(family, lines.size()));
    append(out, {
                    "/ip address add address=" + with_mask(f.lan_ip, f.lan_mask) + " interface=" +
                        script_value(f.lan_interface) + " comment=Lan",
                    "/ip address add address=" + with_mask(f.telecom_ip, f.telecom_mask) + " interface=" +
                        script_value(f.telecom_interface) + " comment=Tel",
                    "/ip address add address=" + with_mask(f.netcom_ip, f.netcom_mask) + " interface=" +
                        script_value(f.netcom_interface) + " comment=Cnc",
                    "/ip firewall nat add chain=srcnat src-address=" + lan + " action=masquerade",
                    "/ip firewall nat add chain=dstnat src-address=" + lan +
                        " protocol=udp dst-port=53 action=dst-nat to-addresses=" + script_value(f.lan_ip) +
                        " to-ports=53",
                    mss_line(family, f.tcp_mss),
                    "/ip dns set servers=" + script_value(first_dns + "," + second_dns) +
                        " allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w",
                });
    append(out, router::dns_wan_drop({f.telecom_interface, f.netcom_interface}));
    append(out, connected_accepts(f.lan_interface, {connected_network(f.lan_network, f.lan_mask),
                                                    connected_network(f.telecom_ip, f.telecom_mask),
                                                    connected_network(f.netcom_ip, f.netcom_mask)}));
    append(out, reply_marks(lines));
    if (const std::string list = secondary_list(f); !list.empty())
        out.push_back(carrier_mark(f.lan_interface, list, line_name(secondary_no(f))));
    append(out, routing_marks(f.lan_interface, lines.size()));
    append(out, line_tables(family, lines));
    return text::join_crlf(out);
}

}  // namespace

std::string dual_line_install_script(const DualLineFields& f, Family family) {
    const bool telecom_first = f.primary == Carrier::telecom;
    const std::string& first_dns = telecom_first ? f.telecom_dns : f.netcom_dns;
    const std::string& second_dns = telecom_first ? f.netcom_dns : f.telecom_dns;
    return routes_lines_with_failover(family) ? current_install_script(family, f, first_dns, second_dns)
                                              : old_install_script(f, first_dns, second_dns);
}

std::string dual_line_route_script(const DualLineFields& f, Family family,
                                   std::span<const std::string> secondary_networks) {
    if (!routes_todays_carrier_networks(family))
        return split_routes(f.primary, f.telecom_gateway, f.netcom_gateway, family);
    const std::string list = secondary_list(f);
    const CarrierNetworks secondary{.list = list, .networks = secondary_networks};
    text::ScriptWriter out(list.empty() ? 512 : carrier_lists_bytes({secondary}) + 512);
    if (!list.empty()) carrier_address_list(out, secondary);
    // Unmarked traffic leaves by the primary line; with the primary down, by
    // the secondary: fail-over both ways. No line break after the last.
    const std::vector<RoutedLine> lines = routed_lines(f);
    const auto route = [&](std::size_t k, int distance) {
        out.add("/ip route add dst-address=0.0.0.0/0 gateway=").value(lines[k - 1].gateway);
        out.add(" check-gateway=ping distance=").number(distance).add(" comment=").add(line_name(k));
    };
    route(primary_no(f), 1);
    out.end_line();
    route(secondary_no(f), 2);
    return out.take();
}

std::string dual_line_carrier_list(const DualLineFields& f, std::span<const std::string> secondary_networks) {
    const std::string list = secondary_list(f);
    if (list.empty()) return "";
    return carrier_lists_script({{.list = list, .networks = secondary_networks}});
}

}  // namespace orvex::gen
