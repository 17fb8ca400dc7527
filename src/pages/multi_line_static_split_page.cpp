// Page 7: multi-line static IP split routing.
#include "generators/multi_line_static.h"
#include "pages/common_actions.h"
#include "pages/lan_fields.h"
#include "pages/line_list.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* lines_list = "超级列表_分流_列表";
constexpr const char* current = "当前配置";

Action install_script(gen::Family family) {
    return [family](PageContext& c) {
        if (!line_list::has_two_rows(c, lines_list)) return;
        c.state.write_output(gen::static_split_script(
            family, line_list::lan_fields(c.state), c.state.field("lan_network"),
            line_list::lines(c.state, lines_list, [](const line_list::Row& r) {
                return gen::StaticSplitLine{.wan_ip = r.at(0), .wan_mask = r.at(1), .wan_gateway = r.at(2),
                                            .wan_interface = r.at(3), .split_range = r.at(4)};
            })));
    };
}

void service_notice(PageContext& c) { common::service_notice(c.dialogs()); }

}  // namespace

Page multi_line_static_split_page() {
    return make_page(
        {"multi_line_static_split", {"&I.安装", "&F 多线固定IP分流安装设置"}, "多线固定IP分流安装设置", "多线固定IP分流均衡安装设置脚本(注意:ROS系统不支持中文脚本)",
         "编辑框_输出_固定IP分流", {"按钮58", "按钮57", "按钮56", "按钮55"}},
        {
            lan_field::interface("编辑框_分流_内网网卡"),
            lan_field::ip("编辑框_分流_内网IP"),
            lan_field::mask("编辑框_分流_内网子网掩码"),
            lan_field::primary_dns("编辑框_分流_内网首选DNS"),
            lan_field::secondary_dns("编辑框_分流_内网备用DNS"),
            lan_field::network("编辑框_分流_内网网段"),
            lan_field::tcp_mss("编辑框_分流_TCPMSS值"),

            list(lines_list, {"     IP地址", "子网掩码", "网关地址", "连接网卡", "分流IP段"},
                      {"wan_ip", "wan_mask", "wan_gateway", "wan_interface", "split_range"})
                .in(current).on(line_list::fill_entries(lines_list)),
            edit("编辑框_分流_外网IP", "wan_ip", "IP地址：", "202.96.134.133").of(ValueKind::ipv4).required().in(current),
            edit("编辑框_分流_外网子网掩码", "wan_mask", "子网掩码：", "255.255.255.248").of(ValueKind::mask).required().in(current),
            edit("编辑框_分流_外网网关地址", "wan_gateway", "网关地址：", "202.96.134.134").of(ValueKind::ipv4).required().in(current),
            edit("编辑框_分流_外网连接网卡", "wan_interface", "连接网卡：", "ether2").required().in(current),
            edit("编辑框_分流_外网分流IP段", "split_range", "分流IP段：", "192.168.0.1-192.168.0.100")
                .of(ValueKind::range).required().in(current),
            button("按钮_分流_添加帐号", "添加帐号",
                   line_list::add_row(lines_list, line_list::duplicate_address)).in(current),
            button("按钮_分流_修改帐号", "修改帐号", line_list::modify_row(lines_list)).in(current),
            button("按钮_分流_删除帐号", "删除帐号", line_list::delete_row(lines_list)).in(current),

            button("按钮_分流_2x生成", "2.9.X系列脚本生成", install_script(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_分流_3x生成", "3.X系列脚本生成", service_notice).family(gen::Family::v3).notice(),
            button("按钮_分流_6x生成", "6.X系列脚本生成", install_script(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_分流_7x生成", "7.X系列脚本生成", install_script(gen::Family::v7)).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
