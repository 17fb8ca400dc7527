// Page 6: multi-line static IP load balancing.
#include "generators/multi_line_static.h"
#include "pages/carrier_choice.h"
#include "pages/carrier_label.h"
#include "pages/common_actions.h"
#include "pages/lan_fields.h"
#include "pages/line_list.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* lines_list = "超级列表框_多线固定IP负载发装列表";
constexpr const char* current = "当前配置";
constexpr std::size_t carrier_column = 4;

Action install_script(gen::Family family) {
    return [family](PageContext& c) {
        if (!line_list::has_two_rows(c, lines_list)) return;
        // Only 6.X and 7.X route by carrier; the old families keep their form.
        const auto carriers = gen::routes_todays_carrier_networks(family)
                                  ? carrier_choice::networks(c.env, carrier_choice::named_in(c.state, lines_list, carrier_column))
                                  : std::vector<gen::CarrierNetworks>{};
        c.state.write_output(gen::static_balance_script(
            family, line_list::lan_fields(c.state),
            line_list::lines(c.state, lines_list, [](const line_list::Row& r) {
                return gen::StaticLine{.wan_ip = r.at(0), .wan_mask = r.at(1), .wan_gateway = r.at(2),
                                       .wan_interface = r.at(3),
                                       .carrier = carrier_choice::row_list(r, carrier_column)};
            }),
            carriers));
    };
}

void service_notice(PageContext& c) { common::service_notice(c.dialogs()); }

}  // namespace

Page multi_line_static_balance_page() {
    return make_page(
        {"multi_line_static_balance", {"&I.安装", "&R 多线固定IP负载安装设置"}, "多线固定IP负载安装设置", "多线固定IP负载均衡安装设置脚本(注意:ROS系统不支持中文脚本)",
         "编辑框_多线固定IP负载均衡安装设置_输出", {"按钮66", "按钮65", "按钮64", "按钮63"}},
        {
            lan_field::interface("编辑框_多线固定IP负载均衡_内网网卡"),
            lan_field::ip("编辑框_多线固定IP负载均衡_内网ip"),
            lan_field::mask("编辑框_多线固定IP负载均衡_子网掩码"),
            lan_field::primary_dns("编辑框_多线固定IP负载均衡_首选DNS"),
            lan_field::secondary_dns("编辑框_多线固定IP负载均衡_备用DNS"),
            lan_field::tcp_mss("编辑框_多线固定IP负载均衡_TCPMSS值"),

            list(lines_list, {"     IP地址", "子网掩码", "网关地址", "连接网卡", "运营商"},
                      {"wan_ip", "wan_mask", "wan_gateway", "wan_interface", "carrier"})
                .in(current).on(line_list::fill_entries(lines_list)),
            edit("编辑框_多线固定IP负载均衡_IP地址", "wan_ip", "  IP地址：", "202.96.134.133")
                .of(ValueKind::ipv4).required().in(current),
            edit("编辑框_多线固定IP负载均衡_子网掩码帐号用的", "wan_mask", "子网掩码：", "255.255.255.248")
                .of(ValueKind::mask).required().in(current),
            edit("编辑框_多线固定IP负载均衡_网关地址", "wan_gateway", "网关地址：", "202.96.134.134")
                .of(ValueKind::ipv4).required().in(current),
            edit("编辑框_多线固定IP负载均衡_连接网卡", "wan_interface", "连接网卡：", "ether2").required().in(current),
            combo("组合框_多线固定IP负载均衡_运营商", "carrier", "运营商：", carrier_choice::column_choices())
                .in(current)
                .with_hint("(6.X和7.X:到该运营商网络的连接走此线路,留空为不指定)"),
            button("按钮_多线固定IP负载均衡_添加帐号", "添加帐号",
                   line_list::add_row(lines_list, line_list::duplicate_address)).in(current),
            button("按钮_多线固定IP负载均衡_修改帐号", "修改帐号", line_list::modify_row(lines_list)).in(current),
            button("按钮_多线固定IP负载均衡_删除帐号", "删除帐号", line_list::delete_row(lines_list)).in(current),

            label("不同带宽的线路做负载达不到最佳效果！\r\n建议您选择做分流！").in("注意事项"),

            carrier_lists_label(),
            button("按钮_多线固定IP负载均衡_生成2x", "生成2.9.X系列脚本", install_script(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_多线固定IP负载均衡_生成3x", "生成3.X系列脚本", service_notice).family(gen::Family::v3).notice(),
            button("按钮_多线固定IP负载均衡_生成6x", "生成6.X系列脚本", install_script(gen::Family::v6)).family(gen::Family::v6),
            button("按钮_多线固定IP负载均衡_生成7x", "生成7.X系列脚本", install_script(gen::Family::v7)).family(gen::Family::v7),
            button("按钮_多线固定IP负载均衡_更新运营商地址库6x", "6.X更新运营商地址库",
                   carrier_choice::refresh_lists(lines_list, carrier_column)).family(gen::Family::v6),
            button("按钮_多线固定IP负载均衡_更新运营商地址库7x", "7.X更新运营商地址库",
                   carrier_choice::refresh_lists(lines_list, carrier_column)).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
