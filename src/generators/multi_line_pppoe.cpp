#include "generators/multi_line_pppoe.h"

#include <algorithm>
#include <vector>

#include "text/text.h"

namespace orvex::gen {

namespace {

std::string pppoe_client(const std::string& n, const std::string& wan_interface,
                         const std::string& account, const std::string& password) {
    return "/interface pppoe-client add name=\"pppoe-out" + n + "\" interface=" + wan_interface +
           " user=\"" + account + "\" password=\"" + password + "\" add-default-route=no disabled=no";
}

// A router with more than two lines must refresh all of them; with fewer the
// loop still covers the first two.
std::string loop_count(std::size_t line_count) { return std::to_string(std::max<std::size_t>(line_count, 2)); }

}  // namespace

std::string pppoe_balance_block(const LanFields& f, const PppoeBalanceLine& line, std::size_t line_no,
                                std::size_t line_count) {
    const std::string n = std::to_string(line_no);
    const std::string placeholder = "58.58.58." + n;
    std::vector<std::string> lines{
        pppoe_client(n, line.wan_interface, line.account, line.password),
        "/interface pppoe-client enable pppoe-out" + n,
        "/ip address add address=" + placeholder + "/32 interface=pppoe-out" + n + " comment=\"" + n + "\"",
        "/ip route add gateway=" + placeholder + " routing-mark=" + n + " comment=\"" + n + "\"",
    };
    for (auto& mark : balance_marks(f.lan_interface, line_no, line_count, placeholder))
        lines.push_back(std::move(mark));
    return text::lines_crlf(lines);
}

std::string pppoe_split_block(const PppoeSplitLine& line, std::size_t line_no) {
    const std::string n = std::to_string(line_no);
    const std::string mark = "adsl" + n;
    return text::lines_crlf({
        pppoe_client(n, line.wan_interface, line.account, line.password),
        "/interface pppoe-client enable pppoe-out" + n,
        "/ip address add address=58.58.58." + n + "/32 interface=pppoe-out" + n + " comment=\"" + mark + "\"",
        "/ip firewall mangle add chain=prerouting src-address=" + line.split_range +
            " action=mark-routing new-routing-mark=" + mark + " comment=" + mark,
        "/ip route add gateway=58.58.58." + n + " routing-mark=" + mark + " comment=" + mark,
    });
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
