#include "generators/multi_line_pppoe.h"

#include <algorithm>
#include <vector>

#include "text/text.h"

namespace orvex::gen {

using text::escaped;
using text::script_value;

namespace {

std::string pppoe_client(const std::string& n, const std::string& wan_interface,
                         const std::string& account, const std::string& password) {
    return "/interface pppoe-client add name=\"pppoe-out" + n + "\" interface=" + script_value(wan_interface) +
           " user=\"" + escaped(account) + "\" password=\"" + escaped(password) +
           "\" add-default-route=no disabled=no";
}

// A router with more than two lines must refresh all of them; with fewer the
// loop still covers the first two.
std::string loop_count(std::size_t line_count) { return std::to_string(std::max<std::size_t>(line_count, 2)); }

std::string balance_block(const LanFields& f, const PppoeBalanceLine& line, std::size_t line_no,
                          std::size_t line_count) {
    const std::string n = std::to_string(line_no);
    const std::string placeholder = "58.58.58." + n;
    text::ScriptWriter block(1024);
    block.lines({
        pppoe_client(n, line.wan_interface, line.account, line.password),
        "/interface pppoe-client enable pppoe-out" + n,
        "/ip address add address=" + placeholder + "/32 interface=pppoe-out" + n + " comment=\"" + n + "\"",
        "/ip route add gateway=" + placeholder + " routing-mark=" + n + " comment=\"" + n + "\"",
    });
    balance_marks(block, f.lan_interface, line_no, line_count, placeholder);
    return block.take();
}

std::string split_block(const PppoeSplitLine& line, std::size_t line_no) {
    const std::string n = std::to_string(line_no);
    const std::string mark = "adsl" + n;
    return text::lines_crlf({
        pppoe_client(n, line.wan_interface, line.account, line.password),
        "/interface pppoe-client enable pppoe-out" + n,
        "/ip address add address=58.58.58." + n + "/32 interface=pppoe-out" + n + " comment=\"" + mark + "\"",
        "/ip firewall mangle add chain=prerouting src-address=" + script_value(line.split_range) +
            " action=mark-routing new-routing-mark=" + mark + " comment=" + mark,
        "/ip route add gateway=58.58.58." + n + " routing-mark=" + mark + " comment=" + mark,
    });
}

// 6.X and 7.X: line k dials as pppoe-outK, and that interface is the line.
std::string dial_interface(std::size_t line_no) { return "pppoe-out" + std::to_string(line_no); }

template <typename Line>
std::vector<std::string> dial_clients(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const Line& l = lines[k - 1];
        out.push_back("/interface pppoe-client add name=" + dial_interface(k) +
                      " interface=" + script_value(l.wan_interface) + " user=" + script_value(l.account) +
                      " password=" + script_value(l.password) +
                      " add-default-route=no disabled=no comment=" + line_name(k));
    }
    return out;
}

RoutedLine dialed(std::size_t line_no, std::string split_range = {}, std::string carrier = {}) {
    return {.interface = dial_interface(line_no), .gateway = {}, .nat_address = {},
            .split_range = std::move(split_range), .carrier = std::move(carrier)};
}

}  // namespace

std::string pppoe_balance_script(Family family, const LanFields& f, const std::vector<PppoeBalanceLine>& lines,
                                 const std::vector<CarrierNetworks>& carriers) {
    if (routes_lines_with_failover(family)) {
        std::vector<RoutedLine> routes;
        for (std::size_t k = 1; k <= lines.size(); ++k) routes.push_back(dialed(k, {}, lines[k - 1].carrier));
        // A dial-up line's network is its peer alone: only the LAN's is exempted.
        return current_script(family, Sharing::balance, f, dial_clients(lines), routes,
                              {connected_network(f.lan_ip, f.lan_mask)}, carriers);
    }
    std::string script = balance_header(f);
    for (std::size_t k = 1; k <= lines.size(); ++k) script += balance_block(f, lines[k - 1], k, lines.size());
    return script;
}

std::string pppoe_split_script(Family family, const LanFields& f, const std::string& lan_network,
                               const std::vector<PppoeSplitLine>& lines) {
    if (routes_lines_with_failover(family)) {
        std::vector<RoutedLine> routes;
        for (std::size_t k = 1; k <= lines.size(); ++k) routes.push_back(dialed(k, lines[k - 1].split_range));
        // A dial-up line's network is its peer alone: only the LAN's is exempted.
        return current_script(family, Sharing::split, f, dial_clients(lines), routes,
                              {connected_network(f.lan_ip, f.lan_mask)});
    }
    std::string script = split_header(f, lan_network);
    for (std::size_t k = 1; k <= lines.size(); ++k) script += split_block(lines[k - 1], k);
    return script;
}

std::string pppoe_balance_refresh_script(std::size_t line_count) {
    return text::join_crlf({
        ":local assign-address",
        ":local new-address",
        ":local status",
        ":local x",
        ":set x " + loop_count(line_count),
        ":for i from=1 to=$x do={",
        "    :set status [/interface get [/interface find  name=(\"pppoe-out\" . $i)] running] ",
        "    :if ($status=true) do={",
        "     :set new-address [/ip address get [/ip address find dynamic=yes interface=(\"pppoe-out\" . $i)] address]",
        "     :set new-address [:pick $new-address 0 ([:len $new-address] -3)]",
        "     :set assign-address [/ip address get [/ip address find dynamic=no interface=(\"pppoe-out\" . $i)] address]",
        "     :set assign-address [:pick $assign-address 0 ([:len $assign-address] -3)]",
        "        :if ($assign-address != $new-address) do={ /ip address set [/ip address find comment=$i] address=$new-address network=$new-address broadcast=$new-address",
        "        /ip route set [/ip route find comment=$i] gateway=$new-address",
        "        /ip fir nat set [/ip fir nat find comment=$i] to-addresses=$new-address",
        "        /ip route set [/ip route find comment=$i] gateway=$new-address",
        "       } ",
        "   }",
        "}",
    });
}

std::string pppoe_split_refresh_script(std::size_t line_count) {
    return text::join_crlf({
        ":local assign-address",
        ":local new-address",
        ":local status",
        ":local x",
        ":set x " + loop_count(line_count),
        ":for i from=1 to=$x do={",
        ":set status [/interface get [/interface find  name=(\"pppoe-out\" . $i)] running] ",
        ":if ($status=true) do={",
        ":set new-address [/ip address get [/ip address find dynamic=yes interface=(\"pppoe-out\" . $i)] address]",
        ":set new-address [:pick $new-address 0 [:find $new-address \"/\"]]",
        ":set assign-address [/ip address get [/ip address find dynamic=no interface=(\"pppoe-out\" . $i)] address]",
        ":set assign-address [:pick $assign-address 0 [:find $assign-address \"/\"]]",
        ":if ($assign-address != $new-address) do={",
        "/ip address set [/ip address find comment=(\"adsl\" . $i)] address=$new-address network=$new-address broadcast=$new-address",
        "/ip route set [/ip route find comment=(\"adsl\" . $i)] gateway=$new-address",
        "}",
        "}",
        "}",
    });
}

}  // namespace orvex::gen
