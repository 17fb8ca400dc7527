#include "generators/multi_line_lan.h"

#include "generators/router_defaults.h"
#include "generators/single_line.h"
#include "text/ipv4.h"
#include "text/text.h"

namespace orvex::gen {

using text::script_value;

namespace {

std::string lan_address(const LanFields& f, const std::string& comment) {
    return "/ip address add address=" + script_value(f.lan_ip + "/" + f.lan_mask) +
           " interface=" + script_value(f.lan_interface) + " comment=" + comment;
}

// The old family's clamp: no range in 2.9.X.
std::string mss_clamp(const LanFields& f) { return mss_line(Family::v2_9, f.tcp_mss); }

std::string old_dns(const LanFields& f) {
    return "/ip dns set primary-dns=" + script_value(f.primary_dns) + " secondary-dns=" +
           script_value(f.secondary_dns) + " allow-remote-requests=yes";
}

}  // namespace

std::string balance_header(const LanFields& f) {
    return text::lines_crlf({lan_address(f, "lan"), old_dns(f), mss_clamp(f)});
}

std::string split_header(const LanFields& f, const std::string& lan_network) {
    return text::lines_crlf({
        lan_address(f, "lan"),
        old_dns(f),
        "/ip firewall nat add action=masquerade chain=srcnat src-address=" +
            script_value(lan_network + "/" + f.lan_mask),
        mss_clamp(f),
    });
}

void balance_marks(text::ScriptWriter& out, std::string_view lan_interface, std::size_t line_no,
                   std::size_t line_count, std::string_view to_address) {
    const std::size_t n = line_no;
    // nth=every,counter,packet: new connections go to the lines in turn.
    out.add("/ip firewall mangle add chain=prerouting in-interface=").value(lan_interface)
        .add(" connection-state=new nth=").number(line_count - 1).add(",1,").number(line_no - 1)
        .add(" action=mark-connection new-connection-mark=").number(n).add(" passthrough=yes disabled=no").end_line();
    out.add("/ip firewall mangle add chain=prerouting in-interface=").value(lan_interface)
        .add(" connection-mark=").number(n)
        .add(" action=mark-routing new-routing-mark=").number(n).add(" passthrough=no disabled=no").end_line();
    out.add("/ip firewall nat add chain=srcnat connection-mark=").number(n)
        .add(" action=src-nat to-addresses=").value(to_address)
        .add(" to-ports=0-65535 comment=\"").number(n).add("\" disabled=no").end_line();
}

// ---- the 6 and 7 families -------------------------------------------------

std::string line_name(std::size_t line_no) { return "line" + std::to_string(line_no); }

namespace {

using Lines = std::vector<std::string>;

void append(Lines& to, Lines more) {
    for (auto& line : more) to.push_back(std::move(line));
}

std::string dns_servers(const LanFields& f) {
    std::string servers = f.primary_dns;
    if (!f.secondary_dns.empty()) servers += (servers.empty() ? "" : ",") + f.secondary_dns;
    return servers;
}

// The default firewall fasttracks established connections past mangle,
// where the per-line marks would never see them.
Lines current_header(Family family, const LanFields& f) {
    Lines out = router::fasttrack_skip_marked();
    append(out, {
                    lan_address(f, "lan"),
                    "/ip dns set servers=" + script_value(dns_servers(f)) + " allow-remote-requests=yes",
                    mss_line(family, f.tcp_mss),
                });
    return out;
}

std::string mangle(const std::string& matcher, const std::string& action, std::size_t k) {
    return "/ip firewall mangle add " + matcher + " action=" + action + " comment=" + line_name(k);
}

}  // namespace

Lines routing_tables(Family family, std::size_t count) {
    Lines out;
    if (family != Family::v7) return out;
    for (std::size_t k = 1; k <= count; ++k) out.push_back("/routing table add name=" + line_name(k) + " fib");
    return out;
}

std::string connected_network(const std::string& ip, const std::string& mask) {
    const auto address = ipv4::address(ip);
    auto prefix = ipv4::prefix_length(mask);
    if (!prefix) prefix = ipv4::mask_length(mask);
    if (!address || !prefix) return script_value(ip + "/" + mask);
    const ipv4::Network net{.address = *address, .prefix = *prefix};
    return ipv4::dotted(net.address & net.mask()) + "/" + std::to_string(net.prefix);
}

// Accepted before any mark, as the vendor's load-balancing recipe does: a
// LAN host talking to the line's own network or another LAN segment of the
// router is routed by the main table, not sent out a line.
Lines connected_accepts(const std::string& lan_interface, const std::vector<std::string>& networks) {
    Lines out;
    for (const std::string& network : networks)
        out.push_back("/ip firewall mangle add chain=prerouting in-interface=" + script_value(lan_interface) +
                      " dst-address=" + network + " action=accept comment=connected");
    return out;
}

// Connections opened from outside over a line are that line's, so their
// replies (the router's own and the LAN's) leave by the line they came in on.
Lines reply_marks(const std::vector<RoutedLine>& lines) {
    Lines out;
    for (std::size_t k = 1; k <= lines.size(); ++k)
        out.push_back(mangle("chain=prerouting in-interface=" + script_value(lines[k - 1].interface) +
                                 " connection-state=new connection-mark=no-mark",
                             "mark-connection new-connection-mark=" + line_name(k) + " passthrough=yes", k));
    return out;
}

namespace {

// New LAN connections to the outside, spread by the per-connection classifier.
// Only new ones: a reply of a connection opened from elsewhere (a VPN client,
// another router network) keeps its own path.
Lines classifier_marks(const std::string& lan, std::size_t count) {
    Lines out;
    for (std::size_t k = 1; k <= count; ++k)
        out.push_back(mangle("chain=prerouting in-interface=" + lan +
                                 " connection-state=new connection-mark=no-mark dst-address-type=!local"
                                 " per-connection-classifier=both-addresses:" +
                                 std::to_string(count) + "/" + std::to_string(k - 1),
                             "mark-connection new-connection-mark=" + line_name(k) + " passthrough=yes", k));
    return out;
}

}  // namespace

// A marked connection's packets take the line's table, from the LAN and from
// the router itself.
Lines routing_marks(const std::string& lan_interface, std::size_t count) {
    const std::string lan = script_value(lan_interface);
    Lines out;
    for (std::size_t k = 1; k <= count; ++k)
        out.push_back(mangle("chain=prerouting in-interface=" + lan + " connection-mark=" + line_name(k),
                             "mark-routing new-routing-mark=" + line_name(k) + " passthrough=no", k));
    for (std::size_t k = 1; k <= count; ++k)
        out.push_back(mangle("chain=output connection-mark=" + line_name(k),
                             "mark-routing new-routing-mark=" + line_name(k) + " passthrough=no", k));
    return out;
}

namespace {

// New LAN connections to the outside go by their source range, marked as
// the line's connections like the balanced ones; traffic to the router's own
// addresses stays local.
Lines range_marks(const std::string& lan, const std::vector<RoutedLine>& lines) {
    Lines out;
    for (std::size_t k = 1; k <= lines.size(); ++k)
        out.push_back(mangle("chain=prerouting in-interface=" + lan + " src-address=" +
                                 script_value(lines[k - 1].split_range) +
                                 " connection-state=new connection-mark=no-mark dst-address-type=!local",
                             "mark-connection new-connection-mark=" + line_name(k) + " passthrough=yes", k));
    return out;
}

// A default route over `via`. In a line's own table on 7.X an address
// gateway is resolved in the main table (`@main`), where the line's
// connected network is. A dial-up interface needs neither that nor a ping
// check: its routes go down with the link.
std::string default_route(Family family, const RoutedLine& via, const std::string& table, int distance,
                          std::size_t comment_line) {
    const bool dial = via.gateway.empty();
    std::string gateway = dial ? via.interface : via.gateway;
    if (!dial && !table.empty() && family == Family::v7) gateway += "@main";
    std::string route = "/ip route add dst-address=0.0.0.0/0 gateway=" + script_value(gateway);
    if (!table.empty()) route += (family == Family::v7 ? " routing-table=" : " routing-mark=") + table;
    route += " distance=" + std::to_string(distance);
    if (!dial) route += " check-gateway=ping";
    return route + " comment=" + line_name(comment_line);
}

}  // namespace

Lines line_tables(Family family, const std::vector<RoutedLine>& lines) {
    Lines out;
    const std::size_t n = lines.size();
    for (std::size_t k = 1; k <= n; ++k) {
        out.push_back(default_route(family, lines[k - 1], line_name(k), 1, k));
        out.push_back(default_route(family, lines[k % n], line_name(k), 2, k));
    }
    return out;
}

namespace {

// The main table's default routes for everything unmarked, at rising distances.
Lines main_routes(Family family, const std::vector<RoutedLine>& lines) {
    Lines out;
    for (std::size_t k = 1; k <= lines.size(); ++k)
        out.push_back(default_route(family, lines[k - 1], "", static_cast<int>(k), k));
    return out;
}

// Each carrier's lines take the connections to its networks, in turn when
// it has several.
Lines carrier_marks(const std::string& lan_interface, const std::vector<RoutedLine>& lines,
                    const std::vector<CarrierNetworks>& carriers) {
    Lines out;
    for (const CarrierNetworks& carrier : carriers) {
        std::vector<std::size_t> own;
        for (std::size_t k = 1; k <= lines.size(); ++k)
            if (lines[k - 1].carrier == carrier.list) own.push_back(k);
        for (std::size_t i = 0; i < own.size(); ++i)
            out.push_back(carrier_mark(lan_interface, carrier.list, line_name(own[i]), i, own.size()));
    }
    return out;
}

Lines source_nat(const std::vector<RoutedLine>& lines) {
    Lines out;
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const RoutedLine& line = lines[k - 1];
        const std::string action = line.nat_address.empty()
                                       ? "masquerade"
                                       : "src-nat to-addresses=" + script_value(line.nat_address);
        out.push_back("/ip firewall nat add chain=srcnat out-interface=" + script_value(line.interface) +
                      " action=" + action + " comment=" + line_name(k));
    }
    return out;
}

}  // namespace

std::string current_script(Family family, Sharing sharing, const LanFields& f, const Lines& line_setup,
                           const std::vector<RoutedLine>& lines, const Lines& connected,
                           const std::vector<CarrierNetworks>& carriers) {
    const std::string lan = script_value(f.lan_interface);
    // About 16 lines of 150 bytes a line, besides its setup and the carrier lists.
    std::size_t bytes = 4096 + lines.size() * 16 * 150 + carrier_lists_bytes(carriers);
    for (const std::string& line : line_setup) bytes += line.size() + 2;
    text::ScriptWriter out(bytes);
    out.lines(current_header(family, f));
    out.lines(routing_tables(family, lines.size()));
    out.lines(line_setup);
    Lines wan_interfaces;
    for (const RoutedLine& line : lines) wan_interfaces.push_back(line.interface);
    out.lines(router::dns_wan_drop(wan_interfaces));
    out.lines(connected_accepts(f.lan_interface, connected));
    out.lines(reply_marks(lines));
    out.lines(carrier_marks(f.lan_interface, lines, carriers));
    out.lines(sharing == Sharing::balance ? classifier_marks(lan, lines.size()) : range_marks(lan, lines));
    out.lines(routing_marks(f.lan_interface, lines.size()));
    out.lines(line_tables(family, lines));
    out.lines(main_routes(family, lines));
    out.lines(source_nat(lines));
    for (const CarrierNetworks& carrier : carriers) carrier_address_list(out, carrier);
    return out.take();
}

}  // namespace orvex::gen
