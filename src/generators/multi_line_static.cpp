#include "generators/multi_line_static.h"

#include "text/script_writer.h"
#include "text/text.h"

namespace orvex::gen {

using text::ScriptWriter;
using text::script_value;

namespace {

// The old families' blocks run to about this many bytes a line.
constexpr std::size_t old_block_bytes = 700;

void old_address(ScriptWriter& out, const std::string& ip, const std::string& mask, const std::string& interface,
                 std::size_t n) {
    out.add("/ip address add address=").value(ip, '/', mask).add(" interface=").value(interface)
        .add(" comment=\"").number(n).add('"').end_line();
}

void balance_block(ScriptWriter& out, const LanFields& f, const StaticLine& line, std::size_t n,
                   std::size_t line_count) {
    old_address(out, line.wan_ip, line.wan_mask, line.wan_interface, n);
    out.add("/ip route add gateway=").value(line.wan_gateway).add(" routing-mark=").number(n)
        .add(" comment=\"").number(n).add('"').end_line();
    balance_marks(out, f.lan_interface, n, line_count, line.wan_ip);
}

void split_block(ScriptWriter& out, const StaticSplitLine& line, std::size_t n) {
    old_address(out, line.wan_ip, line.wan_mask, line.wan_interface, n);
    out.add("/ip firewall mangle add chain=prerouting src-address=").value(line.split_range)
        .add(" action=mark-routing new-routing-mark=").number(n).add(" comment=").number(n).end_line();
    out.add("/ip route add gateway=").value(line.wan_gateway).add(" routing-mark=").number(n)
        .add(" comment=").number(n).end_line();
}

// 6.X and 7.X: the line's address, commented with its name.
template <typename Line>
std::vector<std::string> line_addresses(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const Line& l = lines[k - 1];
        ScriptWriter line(128);
        line.add("/ip address add address=").value(l.wan_ip, '/', l.wan_mask).add(" interface=").value(l.wan_interface)
            .add(" comment=").add(line_name(k));
        out.push_back(line.take());
    }
    return out;
}

// The LAN's network and each line's: exempted from the per-line marks.
template <typename Line>
std::vector<std::string> connected_networks(const LanFields& f, const std::vector<Line>& lines) {
    std::vector<std::string> out{connected_network(f.lan_ip, f.lan_mask)};
    for (const Line& l : lines) out.push_back(connected_network(l.wan_ip, l.wan_mask));
    return out;
}

RoutedLine routed(const StaticLine& l, std::string split_range = {}) {
    return {.interface = l.wan_interface, .gateway = l.wan_gateway, .nat_address = l.wan_ip,
            .split_range = std::move(split_range), .carrier = l.carrier};
}

}  // namespace

std::string static_balance_script(Family family, const LanFields& f, const std::vector<StaticLine>& lines,
                                  const std::vector<CarrierNetworks>& carriers) {
    if (routes_lines_with_failover(family)) {
        std::vector<RoutedLine> routes;
        for (const StaticLine& l : lines) routes.push_back(routed(l));
        return current_script(family, Sharing::balance, f, line_addresses(lines), routes,
                              connected_networks(f, lines), carriers);
    }
    ScriptWriter script(1024 + lines.size() * old_block_bytes);
    script.add(balance_header(f));
    for (std::size_t k = 1; k <= lines.size(); ++k) balance_block(script, f, lines[k - 1], k, lines.size());
    return script.take();
}

std::string static_split_script(Family family, const LanFields& f, const std::string& lan_network,
                                const std::vector<StaticSplitLine>& lines) {
    if (routes_lines_with_failover(family)) {
        std::vector<RoutedLine> routes;
        for (const StaticSplitLine& l : lines)
            routes.push_back(routed({l.wan_ip, l.wan_mask, l.wan_gateway, l.wan_interface, {}}, l.split_range));
        return current_script(family, Sharing::split, f, line_addresses(lines), routes,
                              connected_networks(f, lines));
    }
    ScriptWriter script(1024 + lines.size() * old_block_bytes);
    script.add(split_header(f, lan_network));
    for (std::size_t k = 1; k <= lines.size(); ++k) split_block(script, lines[k - 1], k);
    return script.take();
}

}  // namespace orvex::gen
