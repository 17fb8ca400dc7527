// Page 9: multi-line PPPoE split routing and its gateway refresh script.
#include "generators/multi_line_pppoe.h"
#include "pages/common_actions.h"
#include "pages/lan_fields.h"
#include "pages/line_list.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* lines_list = "超级列表框_多线分流PPPOE";
constexpr const char* accounts = "当前配置PPPoE帐号";
constexpr const char* notes = "注意事项";

Action install_script(gen::Family family) {
    return [family](PageContext& c) {
        if (!line_list::has_two_rows(c, lines_list)) return;
        c.state.write_output(gen::pppoe_split_script(
            family, line_list::lan_fields(c.state), c.state.field("lan_network"),
            // The range is the third column and the interface the fourth.
            line_list::lines(c.state, lines_list, [](const line_list::Row& r) {
                return gen::PppoeSplitLine{.account = r.at(0), .password = r.at(1), .wan_interface = r.at(3),
                                           .split_range = r.at(2)};
            })));
    };
}

void refresh_script(PageContext& c) {
    c.state.write_output(gen::pppoe_split_refresh_script(c.state.at(lines_list).rows.size()));
}

void service_notice(PageContext& c) { common::service_notice(c.dialogs()); }

}  // namespace

Page multi_line_pppoe_split_page() {
    return make_page(
        {"multi_line_pppoe_split", {"&I.安装", "&S 多线PPPOE分流安装设置"}, "多线PPPOE分流安装设置", "多线PPPoE分流安装设置脚本(注意:ROS系统不支持中文脚本)",
         "编辑框_多线分流PPPOE_输出", {"按钮50", "按钮49", "按钮48", "按钮47"}},
        {
            lan_field::interface("编辑框_多线分流PPPOE_内网网卡"),
            lan_field::ip("编辑框_多线分流PPPOE_内网IP"),
            lan_field::mask("编辑框_多线分流PPPOE_子网掩码"),
            lan_field::network("编辑框_多线分流PPPOE_内网网段")
                .with_hint("(设置局域网内网网段)"),
            lan_field::tcp_mss("编辑框_多线分流PPPOE_TCPMSS"),
            lan_field::primary_dns("编辑框_多线分流PPPOE_首选DNS"),
            lan_field::secondary_dns("编辑框_多线分流PPPOE_备份DNS"),

            // Columns: account, password, range, interface; the fields run
            // account, password, interface, range.
            list(lines_list, {"     帐号", "密码", "分流IP段", "网卡"},
                      {"account", "password", "split_range", "wan_interface"})
                .on(line_list::fill_entries(lines_list))
                .in(accounts),
            edit("编辑框_多线分流PPPOE_ADSL帐号", "account", "ADSL帐号：", "user@isp").required().in(accounts),
            edit("编辑框_多线分流PPPOE_ADSL密码", "password", "ADSL密码：", "").required().in(accounts).secret(),
            edit("编辑框_多线分流PPPOE_连接网卡", "wan_interface", "连接网卡：", "ether2").required().in(accounts),
            edit("编辑框_多线分流PPPOE_分流IP段", "split_range", "分流IP段：", "192.168.0.1-192.168.0.20")
                .of(ValueKind::range).required().in(accounts),
            button("按钮_多线分流PPPOE_添加帐号", "添加帐号",
                   line_list::add_row(lines_list, line_list::duplicate_account)).in(accounts),
            button("按钮_多线分流PPPOE_修改帐号", "修改帐号", line_list::modify_row(lines_list)).in(accounts),
            button("按钮_多线分流PPPOE_删除帐号", "删除帐号", line_list::delete_row(lines_list)).in(accounts),

            button("按钮_多线分流PPPOE_2x动态刷新网关", "2.9.X动态刷新网关脚本", refresh_script).family(gen::Family::v2_9).in(notes),
            button("按钮_多线分流PPPOE_3x动态刷新网关", "3.X动态刷新网关脚本", service_notice).family(gen::Family::v3).notice().in(notes),
            button("按钮_多线分流PPPOE_6x动态刷新网关", "6.X动态刷新网关脚本", line_list::refresh_not_needed).family(gen::Family::v6).in(notes),
            button("按钮_多线分流PPPOE_7x动态刷新网关", "7.X动态刷新网关脚本", line_list::refresh_not_needed).family(gen::Family::v7).in(notes),
            label(line_list::scheduler_steps).in(notes),

            button("按钮_多线分流PPPOE_2x生成", "2.9.X系列脚本生成", install_script(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_多线分流PPPOE_3x生成", "3.X系列脚本生成", service_notice).family(gen::Family::v3).notice(),
            button("按钮_多线分流PPPOE_6x生成", "6.X系列脚本生成", install_script(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_多线分流PPPOE_7x生成", "7.X系列脚本生成", install_script(gen::Family::v7)).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
