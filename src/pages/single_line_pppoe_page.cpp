// Page 5: single-line PPPoE dial-up setup.
#include "generators/single_line.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

void generate(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    c.state.write_output(gen::pppoe_client_script(family, {
        .lan_interface = s.field("lan_interface"),
        .lan_ip = s.field("lan_ip"),
        .lan_network = s.field("lan_network"),
        .lan_mask = s.field("lan_mask"),
        .dial_name = s.field("dial_name"),
        .wan_interface = s.field("wan_interface"),
        .account = s.field("account"),
        .password = s.raw("password"),  // blanks in a password are part of it
        .primary_dns = s.field("primary_dns"),
        .secondary_dns = s.field("secondary_dns"),
        .tcp_mss = s.field("tcp_mss"),
    }));
}

Action for_family(gen::Family family) {
    return [family](PageContext& c) { generate(c, family); };
}

}  // namespace

Page single_line_pppoe_page() {
    return make_page(
        {"single_line_pppoe", {"&I.安装", "&P 单线PPPOE拔号安装设置"}, "单线PPPOE拔号安装设置", "单线PPPoE上网安装设置脚本(注意:ROS系统不支持中文脚本)",
         "编辑框_pppoe_生成输出文本", {"按钮74", "按钮73", "按钮72", "按钮71"}},
        {
            edit("编辑框_ppoe_内网网卡", "lan_interface", "内网网卡:", "ether2").required()
                .with_hint("(建议使用最好性能的网卡为内网网卡,一般情况下电脑PCI插槽靠近CPU的网卡或主板自带网卡为ether1)"),
            edit("编辑框_ppoe_内网ip", "lan_ip", "内网IP:", "192.168.0.254").of(ValueKind::ipv4).required()
                .with_hint("(这里设置您将要作为内网网关的IP)"),
            edit("编辑框_ppoe_内网网段", "lan_network", "内网网段:", "192.168.0.0").of(ValueKind::ipv4).required()
                .with_hint("(设置局域网内网网段,用于MASQ自动IP伪装)"),
            edit("编辑框_ppoe_子网掩码", "lan_mask", "子网掩码:", "255.255.255.0").of(ValueKind::mask).required()
                .with_hint("(例如内网子网掩码为：255.255.255.0 也可以设置为24位)"),
            edit("编辑框_ppoe_拔号标志", "dial_name", "拨号标志(名字):", "pppoe-out1").required(),
            edit("编辑框_ppoe_用于拔号的网卡", "wan_interface", "用于拨号的网卡:", "ether1").required()
                .with_hint("(这里不能和第一步的内网网卡一致,否则会出错)"),
            edit("编辑框_ppoe_帐号", "account", "PPPoE帐号:", "user@isp").required(),
            edit("编辑框_ppoe_密码", "password", "PPPoE密码:", "24682468").required().secret(),
            edit("编辑框_ppoe_首选DNS", "primary_dns", "首选DNS:", "202.96.128.86").of(ValueKind::ipv4).required(),
            edit("编辑框_ppoe_备用dns", "secondary_dns", "备用DNS:", "202.96.128.143").of(ValueKind::ipv4),
            edit("编辑框_ppoe_tcpmss值", "tcp_mss", "TCP MSS值:", "1440").of(ValueKind::number).required(),
            button("按钮_pppoe_2x生成", "2.9.X系列脚本生成", for_family(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_pppoe_3x生成", "3.X系列脚本生成", for_family(gen::Family::v3)).family(gen::Family::v3),
            button("按钮_pppoe_生成6x", "6.X系列脚本生成", for_family(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_pppoe_生成7x", "7.X系列脚本生成", for_family(gen::Family::v7)).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
