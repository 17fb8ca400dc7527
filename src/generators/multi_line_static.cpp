#include "generators/multi_line_static.h"

#include "text/text.h"

namespace orvex::gen {

using text::script_value;

namespace {

std::string old_address(const std::string& ip, const std::string& mask, const std::string& interface,
                        const std::string& n) {
    return "/ip address add address=" + script_value(ip + "/" + mask) + " interface=" + script_value(interface) +
           " comment=\"" + n + "\"";
}

std::string balance_block(const LanFields& f, const StaticLine& line, std::size_t line_no,
                          std::size_t line_count) {
    const std::string n = std::to_string(line_no);
    std::vector<std::string> lines{
        old_address(line.wan_ip, line.wan_mask, line.wan_interface, n),
        "/ip route add gateway=" + script_value(line.wan_gateway) + " routing-mark=" + n + " comment=\"" + n + "\"",
    };
    for (auto& mark : balance_marks(f.lan_interface, line_no, line_count, line.wan_ip))
        lines.push_back(std::move(mark));
    return text::lines_crlf(lines);
}

std::string split_block(const StaticSplitLine& line, std::size_t line_no) {
    const std::string n = std::to_string(line_no);
    return text::lines_crlf({
        old_address(line.wan_ip, line.wan_mask, line.wan_interface, n),
        "/ip firewall mangle add chain=prerouting src-address=" + script_value(line.split_range) +
            " action=mark-routing new-routing-mark=" + n + " comment=" + n,
        "/ip route add gateway=" + script_value(line.wan_gateway) + " routing-mark=" + n + " comment=" + n,
    });
}

// 6.X and 7.X: the line's address, commented with its name.
template <typename Line>
std::vector<std::string> line_addresses(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const Line& l = lines[k - 1];
        out.push_back("/ip address add address=" + script_value(l.wan_ip + "/" + l.wan_mask) +
                      " interface=" + script_value(l.wan_interface) + " comment=" + line_name(k));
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
    std::string script = balance_header(f);
    for (std::size_t k = 1; k <= lines.size(); ++k) script += balance_block(f, lines[k - 1], k, lines.size());
    return script;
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
    std::string script = split_header(f, lan_network);
    for (std::size_t k = 1; k <= lines.size(); ++k) script += split_block(lines[k - 1], k);
    return script;
}

}  // namespace orvex::gen
