// Page 15: ARP绑定, bind addresses to MAC addresses. The 2.9.X and 3.X buttons
// of a section write the same line, and so do the 6.X and 7.X ones.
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

void custom_binding(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    c.state.write_output(
        gen::arp_binding_line(family, s.field("arp_ip"), s.field("arp_mac"), s.field("arp_interface")));
}

void batch_binding(PageContext& c, gen::Family family) {
    c.state.write_output(gen::arp_batch_binding_line(family));
}

void removal(PageContext& c, gen::Family family) { c.state.write_output(gen::arp_removal_line(family)); }

void reply_only(PageContext& c, gen::Family family) {
    c.state.write_output(gen::arp_reply_only_line(family, c.state.field("arp_mode_interface")));
}

void enabled(PageContext& c, gen::Family family) {
    c.state.write_output(gen::arp_enabled_line(family, c.state.field("arp_mode_interface")));
}

// A section's generate button for one family.
Control generate_button(std::string name, gen::Family family, void (*write)(PageContext&, gen::Family)) {
    return button(std::move(name), "生成" + std::string(gen::family_label(family)) + "系列脚本",
                  [family, write](PageContext& c) { write(c, family); })
        .family(family);
}

}  // namespace

Page arp_binding_page() {
    return make_page(
        {"arp_binding", {"&W.防火墙", "&A ARP绑定(支持批量)"}, "ARP绑定", "ARP绑定(支持批量绑定)", "编辑框_ARP输出", {"按钮22", "按钮21", "按钮20", "按钮19"}},
        {
            edit("编辑框_ARP_IP地址", "arp_ip", "IP地址 ：", "192.168.0.1").of(ValueKind::ipv4).required()
                .with_hint("(这里输入您要绑定的IP)").in(custom_section),
            edit("编辑框_ARP_MAC", "arp_mac", "MAC地址：", "00:00:00:00:00:00").of(ValueKind::mac).required()
                .with_hint("(这里输入您要绑定IP相对应的MAC地址)").in(custom_section),
            edit("编辑框_ARP_网卡", "arp_interface", "绑定网卡：", "ether1").required()
                .with_hint("(内网IP绑定内网网卡,外网IP绑定外网网卡)").in(custom_section),
            generate_button("按钮_ARP_自定义脚本生成2x", gen::Family::v2_9, custom_binding).in(custom_section),
            generate_button("按钮_ARP_自定义脚本生成3x", gen::Family::v3, custom_binding).in(custom_section),
            generate_button("按钮_ARP_自定义脚本生成6x", gen::Family::v6, custom_binding).in(custom_section),
            generate_button("按钮_ARP_自定义脚本生成7x", gen::Family::v7, custom_binding).in(custom_section),

            generate_button("按钮_ARP_自动绑定2X", gen::Family::v2_9, batch_binding).in(batch_section),
            generate_button("按钮_ARP_自动绑定3X", gen::Family::v3, batch_binding).in(batch_section),
            generate_button("按钮_ARP_自动绑定6x", gen::Family::v6, batch_binding).in(batch_section),
            generate_button("按钮_ARP_自动绑定7x", gen::Family::v7, batch_binding).in(batch_section),

            generate_button("按钮_ARP_自动删除2X", gen::Family::v2_9, removal).in(removal_section),
            generate_button("按钮_ARP_自动删除3X", gen::Family::v3, removal).in(removal_section),
            generate_button("按钮_ARP_自动删除6x", gen::Family::v6, removal).in(removal_section),
            generate_button("按钮_ARP_自动删除7x", gen::Family::v7, removal).in(removal_section),

            edit("编辑框_ARP_设置网卡", "arp_mode_interface", "需要绑定的网卡：", "ether1").required()
                .with_hint("(一般情况下可以只设置内网网卡,也可以所有网卡都设置为reply-only)")
                .in(mode_section),
            generate_button("按钮_ARP_网卡绑定脚本2X", gen::Family::v2_9, reply_only)
                .in(in_mode("绑定脚本(即置ARP属性为reply-only)")),
            generate_button("按钮_ARP_网卡绑定脚本3X", gen::Family::v3, reply_only)
                .in(in_mode("绑定脚本(即置ARP属性为reply-only)")),
            generate_button("按钮_ARP_网卡绑定脚本6x", gen::Family::v6, reply_only)
                .in(in_mode("绑定脚本(即置ARP属性为reply-only)")),
            generate_button("按钮_ARP_网卡绑定脚本7x", gen::Family::v7, reply_only)
                .in(in_mode("绑定脚本(即置ARP属性为reply-only)")),
            generate_button("按钮_ARP_网卡解绑脚本2X", gen::Family::v2_9, enabled)
                .in(in_mode("解绑脚本(即置ARP属性为enabled)")),
            generate_button("按钮_ARP_网卡解绑脚本3X", gen::Family::v3, enabled)
                .in(in_mode("解绑脚本(即置ARP属性为enabled)")),
            generate_button("按钮_ARP_网卡解绑脚本6x", gen::Family::v6, enabled)
                .in(in_mode("解绑脚本(即置ARP属性为enabled)")),
            generate_button("按钮_ARP_网卡解绑脚本7x", gen::Family::v7, enabled)
                .in(in_mode("解绑脚本(即置ARP属性为enabled)")),
            label("将网卡ARP属性置为reply-only后,ARP列表里没有的IP或IP与MAC与绑定时不一样的计算机将不能与网关通信,"
                  "也就是说绑定后下面的客户机私自更改IP或私自更改MAC地址将无法与网关通信,起到保护路由器免受ARP攻击的作用!")
                .in(in_mode("小提示")),
        });
}

}  // namespace orvex::pages
