// Page 16: 限制线程, per-host TCP connection limits. The 2.9.X and 3.X buttons
// of a section write the same text, and so do the 6.X and 7.X ones.
#include "generators/ping_limits.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* network_section = "指定网段TCP线程(连接数)限制生成";

void range_rule(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    c.state.write_output(gen::connection_range_rule(family, {
        .ip_prefix = s.field("conn_ip_prefix"),
        .first_number = s.field("conn_first_number"),
        .last_number = s.field("conn_last_number"),
        .limit = s.field("conn_limit"),
    }));
}

void network_rule(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    c.state.write_output(gen::connection_network_rules(family, {
        .network = s.field("conn_network"),
        .mask = s.field("conn_mask"),
        .limit = s.field("conn_network_limit"),
        .exclude = s.field("conn_exclude"),
    }));
}

}  // namespace

Page connection_limit_page() {
    return make_page(
        {"connection_limit", {"&W.防火墙", "&X 限制线程(TCP连接数)"}, "限制线程", "TCP线程(连接数)限制脚本生成", "编辑框_tcp输出", {"按钮26", "按钮25", "按钮24", "按钮23"}},
        {
            edit("编辑框_tcp_IP", "conn_ip_prefix", "IP前奏:", "192.168.0").of(ValueKind::ipv4_head).required()
                .with_hint("(规格如:192.168.0前三位)"),
            edit("编辑框_tcp_机器开始数量", "conn_first_number", "机器数量:", "1").of(ValueKind::number).required(),
            edit("编辑框_tcp_结束数量", "conn_last_number", "至", "200").of(ValueKind::number).required()
                .with_hint("(如IP段为192.168.0.1-192.168.0.200则需填1至200)").beside(),
            edit("编辑框_tcp_连接数", "conn_limit", "限制TCP连接数为:", "200").of(ValueKind::number).required()
                .with_hint("(建议设置150-300之间)"),
            button("按钮_tcp_2x生成", "生成2.9.X系列脚本",
                   [](PageContext& c) { range_rule(c, gen::Family::v2_9); }).family(gen::Family::v2_9),
            button("按钮_tcp_3x生成", "生成3.X系列脚本", [](PageContext& c) { range_rule(c, gen::Family::v3); }).family(gen::Family::v3),
            button("按钮_tcp_生成6x", "生成6.X系列脚本", [](PageContext& c) { range_rule(c, gen::Family::v6); }).family(gen::Family::v6),
            button("按钮_tcp_生成7x", "生成7.X系列脚本", [](PageContext& c) { range_rule(c, gen::Family::v7); }).family(gen::Family::v7),

            edit("编辑框_tcp_内网ip", "conn_network", "内网IP段:", "192.168.0.0").of(ValueKind::ipv4).required()
                .with_hint("(这里设置你要限制的内网网段,如192.168.0.1的网段为192.168.0.0)")
                .in(network_section),
            edit("编辑框_tcp_子网掩码", "conn_mask", "子网掩码:", "255.255.255.0")
                .of(ValueKind::mask).required().in(network_section),
            edit("编辑框_tcp_连接数1", "conn_network_limit", "限制TCP连接数为:", "200").of(ValueKind::number).required()
                .with_hint("(建议设置150-300之间)").in(network_section),
            edit("编辑框_tcp_排除ip", "conn_exclude", "排除IP地址:", "192.168.0.250,192.168.0.252").of(ValueKind::network_list)
                .with_hint("(这里可以设置不受此限制的内网IP,例如一些电影服务器IP等,多IP可以逗号隔开)")
                .in(network_section),
            button("按钮_tcp_2x生成1", "生成2.9.X系列脚本",
                   [](PageContext& c) { network_rule(c, gen::Family::v2_9); }).family(gen::Family::v2_9).in(network_section),
            button("按钮_tcp_3x生成1", "生成3.X系列脚本",
                   [](PageContext& c) { network_rule(c, gen::Family::v3); }).family(gen::Family::v3).in(network_section),
            button("按钮_tcp_网段生成6x", "生成6.X系列脚本",
                   [](PageContext& c) { network_rule(c, gen::Family::v6); }).family(gen::Family::v6).in(network_section),
            button("按钮_tcp_网段生成7x", "生成7.X系列脚本",
                   [](PageContext& c) { network_rule(c, gen::Family::v7); }).family(gen::Family::v7).in(network_section),

            label("使用此TCP线程(连接数)限制脚本后,可以有效的限制对每台计算机的ICP连接数量,减轻路由的负载;"
                  "但同时会影响网页的打开,当TCP连接数达到限制数量时,将限制新的连接数增加,"
                  "即新的网页或其它必需使用TCP协议连接的事处都会被禁止!")
                .in("小提示"),
        });
}

}  // namespace orvex::pages
