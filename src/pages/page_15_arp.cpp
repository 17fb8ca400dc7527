// Page 15: ARP绑定, bind addresses to MAC addresses. Both buttons of a section
// write the same line.
#include "generators/arp.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* custom_section = "自定义ARP绑定";
constexpr const char* batch_section = "自动绑定已经连接的ARP";
constexpr const char* removal_section = "自动删除所有ARP绑定";
constexpr const char* mode_section =
    "将网卡ARP属性置为reply-only,这步才是真正的绑定了列表中的ARP,没绑定的上不了网";

std::string in_mode(const char* sub_group) { return orvex::sub_group(mode_section, sub_group); }

void custom_binding(PageContext& c) {
    const PageState& s = c.state;
    c.state.write_output(
        gen::arp_binding_line(s.field("arp_ip"), s.field("arp_mac"), s.field("arp_interface")));
}

void batch_binding(PageContext& c) { c.state.write_output(gen::arp_batch_binding_line()); }

void removal(PageContext& c) { c.state.write_output(gen::arp_removal_line()); }

void reply_only(PageContext& c) {
    c.state.write_output(gen::arp_reply_only_line(c.state.field("arp_mode_interface")));
}

void enabled(PageContext& c) {
    c.state.write_output(gen::arp_enabled_line(c.state.field("arp_mode_interface")));
}

}  // namespace

Page page_15() {
    return make_page(
        {{"&F.防火墙", "&A ARP绑定(支持批量)"}, "ARP绑定", "ARP绑定(支持批量绑定)", "编辑框_ARP输出", {"按钮22", "按钮21", "按钮20", "按钮19"}},
        {
            edit("编辑框_ARP_IP地址", "arp_ip", "IP地址 ：", "192.168.0.1")
                .with_hint("(这里输入您要绑定的IP)").in(custom_section),
            edit("编辑框_ARP_MAC", "arp_mac", "MAC地址：", "00:00:00:00:00:00")
                .with_hint("(这里输入您要绑定IP相对应的MAC地址)").in(custom_section),
            edit("编辑框_ARP_网卡", "arp_interface", "绑定网卡：", "ether1")
                .with_hint("(内网IP绑定内网网卡,外网IP绑定外网网卡)").in(custom_section),
            button("按钮_ARP_自定义脚本生成2x", "生成2.9.X系列脚本", custom_binding).in(custom_section),
            button("按钮_ARP_自定义脚本生成3x", "生成3.X系列脚本", custom_binding).in(custom_section),

            button("按钮_ARP_自动绑定2X", "生成2.9.X系列脚本", batch_binding).in(batch_section),
            button("按钮_ARP_自动绑定3X", "生成3.X系列脚本", batch_binding).in(batch_section),

            button("按钮_ARP_自动删除2X", "生成2.9.X系列脚本", removal).in(removal_section),
            button("按钮_ARP_自动删除3X", "生成3.X系列脚本", removal).in(removal_section),

            edit("编辑框_ARP_设置网卡", "arp_mode_interface", "需要绑定的网卡：", "ether1")
                .with_hint("(一般情况下可以只设置内网网卡,也可以所有网卡都设置为reply-only)")
                .in(mode_section),
            button("按钮_ARP_网卡绑定脚本2X", "生成2.9.X系列脚本", reply_only)
                .in(in_mode("绑定脚本(即置ARP属性为reply-only)")),
            button("按钮_ARP_网卡绑定脚本3X", "生成3.X系列脚本", reply_only)
                .in(in_mode("绑定脚本(即置ARP属性为reply-only)")),
            button("按钮_ARP_网卡解绑脚本2X", "生成2.9.X系列脚本", enabled)
                .in(in_mode("解绑脚本(即置ARP属性为enabled)")),
            button("按钮_ARP_网卡解绑脚本3X", "生成3.X系列脚本", enabled)
                .in(in_mode("解绑脚本(即置ARP属性为enabled)")),
            label("将网卡ARP属性置为reply-only后,ARP列表里没有的IP或IP与MAC与绑定时不一样的计算机将不能与网关通信,"
                  "也就是说绑定后下面的客户机私自更改IP或私自更改MAC地址将无法与网关通信,起到保护路由器免受ARP攻击的作用!")
                .in(in_mode("小提示")),
        });
}

}  // namespace orvex::pages
