// Page 4: single-line static IP setup.
#include "generators/single_line.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

void generate(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    c.state.write_output(gen::static_ip_script(family, {
        .lan_interface = s.field("lan_interface"),
        .lan_ip = s.field("lan_ip"),
        .lan_mask = s.field("lan_mask"),
        .wan_interface = s.field("wan_interface"),
        .wan_ip = s.field("wan_ip"),
        .wan_mask = s.field("wan_mask"),
        .wan_gateway = s.field("wan_gateway"),
        .lan_network = s.field("lan_network"),
        .primary_dns = s.field("primary_dns"),
        .secondary_dns = s.field("secondary_dns"),
        .tcp_mss = s.field("tcp_mss"),
    }));
}

Action for_family(gen::Family family) {
    return [family](PageContext& c) { generate(c, family); };
}

}  // namespace

Page single_line_static_page() {
    return make_page(
        {"single_line_static", {"&I.安装", "&O 单线固定IP安装设置"}, "单线固定IP安装设置", "ROS固定IP上网安装设置脚本(注意:ROS系统不支持中文脚本)",
         "编辑框_固定_安装_输出", {"按钮70", "按钮69", "按钮68", "按钮67"}},
        {
            edit("编辑框_安装_内网网卡", "lan_interface", "内网网卡:", "ether2").required()
                .with_hint("(建议使用最好性能的网卡为内网网卡,一般情况下电脑PCI插槽靠近CPU的网卡或主板自带网卡为ether1)"),
            edit("编辑框_安装_固定ip", "lan_ip", "内网IP:", "192.168.0.254").of(ValueKind::ipv4).required()
                .with_hint("(这里设置您将要作为内网网关的IP)"),
            edit("编辑框_安装_子网掩码", "lan_mask", "子网掩码:", "255.255.255.0").of(ValueKind::mask).required()
                .with_hint("(例如内网子网掩码为：255.255.255.0 同时也可以设置为24位) (不支持中文)"),
            edit("编辑框_安装_外网网卡", "wan_interface", "外网网卡:", "ether1").required()
                .with_hint("(这里不能和第一步的内网网卡一致,否则会出错,即选择连接外网的网卡)"),
            edit("编辑框_安装_外网ip", "wan_ip", "外网IP:", "202.96.134.134").of(ValueKind::ipv4).required()
                .with_hint("(例电信或网通给您提供的可用的外网IP地址)"),
            edit("编辑框_安装_外网子网掩码", "wan_mask", "子网掩码:", "255.255.255.248").of(ValueKind::mask).required()
                .with_hint("(例如外网掩码为：255.255.255.248 同时也可以设置为29位)"),
            edit("编辑框_安装_外网网关ip", "wan_gateway", "外网网关IP:", "202.96.134.133").of(ValueKind::ipv4).required(),
            edit("编辑框_安装_内网网段", "lan_network", "内网网段:", "192.168.0.0").of(ValueKind::ipv4).required(),
            edit("编辑框_安装_首选DNS", "primary_dns", "首选DNS:", "202.96.128.86").of(ValueKind::ipv4).required(),
            edit("编辑框_安装_备用DNS", "secondary_dns", "备用DNS:", "202.96.128.143").of(ValueKind::ipv4),
            edit("编辑框_安装_TCPMSS值", "tcp_mss", "TCP MSS值:", "1440").of(ValueKind::number).required(),
            button("按钮_安装_生成2x", "2.9.X系列脚本生成", for_family(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_安装_生成3x", "3.X系列脚本生成", for_family(gen::Family::v3)).family(gen::Family::v3),
            button("按钮_安装_生成6x", "6.X系列脚本生成", for_family(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_安装_生成7x", "7.X系列脚本生成", for_family(gen::Family::v7)).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
