// Page 10: dual-line Telecom/Netcom static IP setup and its route table.
#include "generators/dual_line.h"
#include "pages/carrier_choice.h"
#include "pages/carrier_label.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* telnet_notice_title = "注意";
// Shown before the script is written; the script follows whatever the answer.
constexpr const char* telnet_notice =
    "请开启Telnet服务,然后用超级终端连接运行此脚本!\r\n\r\n否则会出错!";

gen::DualLineFields read_fields(const PageState& s) {
    return {
        .lan_interface = s.field("lan_interface"),
        .lan_ip = s.field("lan_ip"),
        .lan_mask = s.field("lan_mask"),
        .lan_network = s.field("lan_network"),
        .telecom_interface = s.field("telecom_interface"),
        .telecom_ip = s.field("telecom_ip"),
        .telecom_gateway = s.field("telecom_gateway"),
        .telecom_mask = s.field("telecom_mask"),
        .telecom_dns = s.field("telecom_dns"),
        .netcom_interface = s.field("netcom_interface"),
        .netcom_ip = s.field("netcom_ip"),
        .netcom_gateway = s.field("netcom_gateway"),
        .netcom_mask = s.field("netcom_mask"),
        .netcom_dns = s.field("netcom_dns"),
        .tcp_mss = s.field("tcp_mss"),
        // Only the Telecom box is asked; Netcom is primary whenever it is off.
        .primary = s.checked("单选框_电信") ? gen::Carrier::telecom : gen::Carrier::netcom,
        .telecom_carrier = {},
        .netcom_carrier = {},
    };
}

// The carrier a line's box names.
carriers::Carrier chosen(const PageState& s, std::string_view key) {
    const int index = s.index(key);
    const bool known = index >= 0 && index < static_cast<int>(carriers::all_carriers.size());
    return carriers::all_carriers[known ? static_cast<std::size_t>(index) : 0];
}

// The fields with each line's carrier list (6.X/7.X) and the networks of
// the secondary line's carrier from the lists in use.
struct Choice {
    gen::DualLineFields fields;
    gen::CarrierNetworks secondary;
};

Choice read_choice(PageContext& c) {
    gen::DualLineFields f = read_fields(c.state);
    const carriers::Carrier first = chosen(c.state, "telecom_carrier");
    const carriers::Carrier second = chosen(c.state, "netcom_carrier");
    f.telecom_carrier = carrier_choice::list_name(first);
    f.netcom_carrier = carrier_choice::list_name(second);
    const carriers::Carrier secondary = f.primary == gen::Carrier::telecom ? second : first;
    return {std::move(f), carrier_choice::networks(c.env, secondary)};
}

Action install_script(gen::Family family) {
    return [family](PageContext& c) {
        const gen::DualLineFields f =
            gen::routes_todays_carrier_networks(family) ? read_choice(c).fields : read_fields(c.state);
        c.state.write_output(gen::dual_line_install_script(f, family));
    };
}

Action route_script(gen::Family family) {
    return [family](PageContext& c) {
        c.dialogs().message(telnet_notice, telnet_notice_title);
        if (!gen::routes_todays_carrier_networks(family)) {
            c.state.write_output(gen::dual_line_route_script(read_fields(c.state), family));
            return;
        }
        const Choice choice = read_choice(c);
        c.state.write_output(gen::dual_line_route_script(choice.fields, family, choice.secondary.networks));
    };
}

// The secondary carrier's list alone; with one carrier on both lines there
// is no list to replace.
void refresh_list(PageContext& c) {
    const Choice choice = read_choice(c);
    std::string script = gen::dual_line_carrier_list(choice.fields, choice.secondary.networks);
    if (script.empty()) {
        c.dialogs().message(carrier_choice::nothing_to_refresh);
        return;
    }
    c.state.write_output(std::move(script));
}

}  // namespace

Page dual_line_page() {
    return make_page(
        {"dual_line", {"&I.安装", "&T 双线固定IP电信网通安装设置"}, "双线固定IP电信网通安装设置", "电信网通双线固定IP上网安装设置", "编辑框_双线固定IP_输出",
         {"按钮46", "按钮45", "按钮44", "按钮43"}},
        {
            edit("编辑框_双线固定IP_内网网卡", "lan_interface", "内网网卡:", "ether3").required()
                .with_hint("(建议使用最好性能的网卡为内网网卡,一般情况下电脑PCI插槽靠近CPU的网卡或主板自带网卡为ether1)"),
            edit("编辑框_双线固定IP_内网ip", "lan_ip", "内网IP:", "192.168.0.254").of(ValueKind::ipv4).required()
                .with_hint("(这里设置您将要作为内网网关的IP)"),
            edit("编辑框_双线固定IP_内网子网", "lan_mask", "子网掩码:", "255.255.255.0").of(ValueKind::mask).required()
                .with_hint("(例如内网子网掩码为：255.255.255.0 同时也可以设置为24位) (不支持中文)"),
            edit("编辑框_双线固定IP_内网网段", "lan_network", "内网网段:", "192.168.0.0").of(ValueKind::ipv4).required()
                .with_hint("(设置局域网内网网段)"),
            edit("编辑框_双线固定IP_电信网卡", "telecom_interface", "接电信网卡:", "ether1").required()
                .with_hint("(如果不熟悉此项请保持默认,作为电信外网网卡)"),
            edit("编辑框_双线固定IP_外网电信ip", "telecom_ip", "外网电信IP:", "202.96.134.133").of(ValueKind::ipv4).required()
                .with_hint("(电信提供的IP地址)"),
            edit("编辑框_双线固定IP_电信网关", "telecom_gateway", "外网电信网关:", "202.96.134.134").of(ValueKind::ipv4).required()
                .with_hint("(电信提供的IP地址)"),
            edit("编辑框_双线固定IP_外网电信子网", "telecom_mask", "外网电信子网掩码:", "255.255.255.248").of(ValueKind::mask).required()
                .with_hint("(电信提供的IP子网掩码)"),
            edit("编辑框_双线固定IP_电信DNS", "telecom_dns", "电信DNS:", "202.96.128.166").of(ValueKind::ipv4),
            edit("编辑框_双线固定IP_网通网卡", "netcom_interface", "接网通网卡:", "ether2").required()
                .with_hint("(如果不熟悉此项请保持默认,作为网通外网网卡)"),
            edit("编编辑框_双线固定IP_外网网通ip", "netcom_ip", "外网网通IP:", "202.102.152.1").of(ValueKind::ipv4).required()
                .with_hint("(网通提供的IP地址)"),
            edit("编辑框_双线固定IP_外网网通网关", "netcom_gateway", "外网网通网关:", "202.102.152.2").of(ValueKind::ipv4).required()
                .with_hint("(网通提供的IP地址)"),
            edit("编编辑框_双线固定IP_外网网通子网", "netcom_mask", "外网网通子网掩码:", "255.255.255.248").of(ValueKind::mask).required()
                .with_hint("(网通提供的IP子网掩码)"),
            edit("编辑框_双线固定IP_外网网通DNS", "netcom_dns", "网通DNS:", "202.102.152.3").of(ValueKind::ipv4),
            edit("编编辑框_双线固定IP_MSS值", "tcp_mss", "MSS值:", "1440").of(ValueKind::number).required(),
            radio("单选框_电信", "telecom_primary", "电信为主网通为辅", true, "primary_line"),
            radio("单选框_网通", "netcom_primary", "网通为主电信为辅", false, "primary_line").beside(),
            combo("组合框_双线固定IP_电信线路运营商", "telecom_carrier", "第一条线路运营商:", carrier_choice::captions(), 0)
                .with_hint("(6.X和7.X:接电信网卡的线路所属运营商)"),
            combo("组合框_双线固定IP_网通线路运营商", "netcom_carrier", "第二条线路运营商:", carrier_choice::captions(), 1)
                .with_hint("(6.X和7.X:接网通网卡的线路所属运营商,辅线运营商的网络走辅线)"),
            carrier_lists_label(),
            button("按钮_电信网通双线_脚本生成2x", "2.9.X系列脚本生成", install_script(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_电信网通双线_脚本生成3x", "3.X系列脚本生成", install_script(gen::Family::v3)).family(gen::Family::v3),
            button("按钮_电信网通双线_脚本生成6x", "6.X系列脚本生成", install_script(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_电信网通双线_脚本生成7x", "7.X系列脚本生成", install_script(gen::Family::v7)).family(gen::Family::v7),
            button("按钮_电信网通双线_路由表2x", "2.9.X路由表生成", route_script(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_电信网通双线_路由表3x", "3.X路由表生成", route_script(gen::Family::v3)).family(gen::Family::v3),
            button("按钮_电信网通双线_路由表6x", "6.X路由表生成", route_script(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_电信网通双线_路由表7x", "7.X路由表生成", route_script(gen::Family::v7)).family(gen::Family::v7),
            button("按钮_电信网通双线_更新运营商地址库6x", "6.X更新运营商地址库", refresh_list).family(gen::Family::v6),
            button("按钮_电信网通双线_更新运营商地址库7x", "7.X更新运营商地址库", refresh_list).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
