// Page 8: multi-line PPPoE load balancing and its gateway refresh script.
#include "generators/multi_line_pppoe.h"
#include "pages/carrier_choice.h"
#include "pages/carrier_label.h"
#include "pages/common_actions.h"
#include "pages/lan_fields.h"
#include "pages/line_list.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* lines_list = "超级列表框_pppoe多线负载均衡_列表";
constexpr const char* accounts = "当前配置PPPoE帐号";
constexpr const char* notes = "注意事项";
constexpr std::size_t carrier_column = 3;

Action install_script(gen::Family family) {
    return [family](PageContext& c) {
        if (!line_list::has_two_rows(c, lines_list)) return;
        // Only 6.X and 7.X route by carrier; the old families keep their form.
        const auto carriers = gen::routes_todays_carrier_networks(family)
                                  ? carrier_choice::networks(c.env, carrier_choice::named_in(c.state, lines_list, carrier_column))
                                  : std::vector<gen::CarrierNetworks>{};
        c.state.write_output(gen::pppoe_balance_script(
            family, line_list::lan_fields(c.state),
            line_list::lines(c.state, lines_list, [](const line_list::Row& r) {
                return gen::PppoeBalanceLine{.account = r.at(0), .password = r.at(1), .wan_interface = r.at(2),
                                             .carrier = carrier_choice::row_list(r, carrier_column)};
            }),
            carriers));
    };
}

void refresh_script(PageContext& c) {
    c.state.write_output(gen::pppoe_balance_refresh_script(c.state.at(lines_list).rows.size()));
}

void service_notice(PageContext& c) { common::service_notice(c.dialogs()); }

}  // namespace

Page multi_line_pppoe_balance_page() {
    return make_page(
        {"multi_line_pppoe_balance", {"&I.安装", "&L 多线PPPOE负载安装设置"}, "多线PPPOE负载安装设置", "多线PPPoE负载均衡安装设置脚本(注意:ROS系统不支持中文脚本)",
         "编辑框_输出__pppoe多线负载均衡", {"按钮54", "按钮53", "按钮52", "按钮51"}},
        {
            lan_field::interface("编辑框_pppoe多线负载均衡_内网网卡"),
            lan_field::ip("编辑框_pppoe多线负载均衡_内网IP"),
            lan_field::mask("编辑框_pppoe多线负载均衡_子网掩码"),
            lan_field::primary_dns("编辑框_pppoe多线负载均衡_首选DNS"),
            lan_field::secondary_dns("编辑框_pppoe多线负载均衡_备用DNS"),
            lan_field::tcp_mss("编辑框_pppoe多线负载均衡_TCPMSS值"),
            label("不同带宽的线路做负载达不到最佳效果！建议您选择做分流！"),

            list(lines_list, {"     帐号", "密码", "网卡", "运营商"}, {"account", "password", "wan_interface", "carrier"})
                .on(line_list::fill_entries(lines_list))
                .in(accounts),
            edit("编辑框_pppoe多线负载均衡_ADSL帐号", "account", "ADSL帐号：", "user@isp").required().in(accounts),
            edit("编辑框_pppoe多线负载均衡_ADSL密码", "password", "ADSL密码：", "").required().in(accounts).secret(),
            edit("编辑框_pppoe多线负载均衡_连接网卡", "wan_interface", "连接网卡：", "ether2").required().in(accounts),
            combo("组合框_pppoe多线负载均衡_运营商", "carrier", "运营商：", carrier_choice::column_choices())
                .in(accounts)
                .with_hint("(6.X和7.X:到该运营商网络的连接走此线路,留空为不指定)"),
            button("按钮__pppoe多线负载均衡_添加帐号", "添加帐号",
                   line_list::add_row(lines_list, line_list::duplicate_account)).in(accounts),
            button("按钮__pppoe多线负载均衡_修改帐号", "修改帐号", line_list::modify_row(lines_list)).in(accounts),
            button("按钮__pppoe多线负载均衡_删除帐号", "删除帐号", line_list::delete_row(lines_list)).in(accounts),

            button("按钮__pppoe多线负载均衡_动态刷新网关2X", "2.9.X动态刷新网关脚本", refresh_script).family(gen::Family::v2_9).in(notes),
            button("按钮__pppoe多线负载均衡_动太刷新网关3x", "3.X动态刷新网关脚本", service_notice).family(gen::Family::v3).notice().in(notes),
            button("按钮__pppoe多线负载均衡_动态刷新网关6x", "6.X动态刷新网关脚本", line_list::refresh_not_needed).family(gen::Family::v6)
                .in(notes),
            button("按钮__pppoe多线负载均衡_动态刷新网关7x", "7.X动态刷新网关脚本", line_list::refresh_not_needed).family(gen::Family::v7)
                .in(notes),
            label(line_list::scheduler_steps).in(notes),

            carrier_lists_label(),
            button("按钮__pppoe多线负载均衡_2x生成", "2.9.X系列脚本生成", install_script(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮__pppoe多线负载均衡_3X生成", "3.X系列脚本生成", service_notice).family(gen::Family::v3).notice(),
            button("按钮__pppoe多线负载均衡_6x生成", "6.X系列脚本生成", install_script(gen::Family::v6)).family(gen::Family::v6),
            button("按钮__pppoe多线负载均衡_7x生成", "7.X系列脚本生成", install_script(gen::Family::v7)).family(gen::Family::v7),
            button("按钮__pppoe多线负载均衡_更新运营商地址库6x", "6.X更新运营商地址库",
                   carrier_choice::refresh_lists(lines_list, carrier_column)).family(gen::Family::v6),
            button("按钮__pppoe多线负载均衡_更新运营商地址库7x", "7.X更新运营商地址库",
                   carrier_choice::refresh_lists(lines_list, carrier_column)).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
