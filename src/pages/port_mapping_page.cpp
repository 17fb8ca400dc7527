// Page 18: 端口映射, forward a public port to a LAN host. Every button of the
// fixed-address section writes the same rule; in the PPPoE section the 2.9.X and
// 3.X buttons write one rule, the 6.X and 7.X buttons another.
#include "generators/port_mapping.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

// The fixed section asks for the public address itself, so its rule can name it.
constexpr const char* fixed_section = "固定IP端口映射脚本生成";
// The PPPoE section has no field for a public address, since that address changes between
// connections; it asks for the LAN network, mask and gateway instead.
constexpr const char* pppoe_section = "PPPoE动态IP映口映射";
// Shown once in each section beside the protocol. A range counts both ends, so 21-80 covers 60
// ports.
constexpr const char* range_note = "注:本规则支持连续端口,如:21-80";

// Takes no family, so the function itself serves as the handler of all four fixed-address buttons.
// Should one family ever need a different rule, this has to become a factory like pppoe_rule.
void fixed_rule(PageContext& c) {
    const PageState& s = c.state;
    // Public and LAN ports are separate fields and may differ, for instance 8080 outside and 80
    // inside. The comment is not marked required and may be empty. The initializers must keep the
    // member order of the generator's struct.
    c.state.write_output(gen::fixed_mapping_rule({
        .wan_ip = s.field("map_wan_ip"),
        .wan_port = s.field("map_wan_port"),
        .protocol = s.field("map_protocol"),
        .lan_ip = s.field("map_lan_ip"),
        .lan_port = s.field("map_lan_port"),
        .comment = s.field("map_comment"),
    }));
}

// Builds a handler for one family and keeps the family by value, since the lambda runs at a press,
// long after this call has returned. The fields are read inside the lambda for the same reason:
// read outside, they would be frozen at the values the page had when it was built.
Action pppoe_rule(gen::Family family) {
    return [family](PageContext& c) {
        const PageState& s = c.state;
        // Two LAN addresses go in, and they are easy to confuse: lan_gateway is the router's side,
        // while host_ip is the machine the port is forwarded to. The defaults show the difference,
        // with last octets 254 and 253. The network and mask describe the LAN as a whole, 256
        // addresses with the default mask.
        c.state.write_output(gen::pppoe_mapping_rule(
            {
                .lan_network = s.field("pppoe_lan_network"),
                .lan_mask = s.field("pppoe_lan_mask"),
                .wan_port = s.field("pppoe_wan_port"),
                .protocol = s.field("pppoe_protocol"),
                .lan_gateway = s.field("pppoe_lan_gateway"),
                .lan_port = s.field("pppoe_lan_port"),
                .comment = s.field("pppoe_comment"),
                .host_ip = s.field("pppoe_host_ip"),
            },
            family));
    };
}

}  // namespace

// Declares both sections on one page with one output, so a press in either replaces what the other
// wrote. The prefixes map_ and pppoe_ keep apart fields that exist in both, such as protocol and
// comment; a field added to one section needs its key read in that section's handler as well. The
// four fixed-address buttons differ only in caption and family tag, whereas the PPPoE buttons also
// pass their family to the generator, and there the tag and the argument must name the same one.
Page port_mapping_page() {
    return make_page(
        {"port_mapping", {"&W.防火墙", "&D 端口映射"}, "端口映射", "端口映射脚本生成", "编辑框_映射_输出", {"按钮34", "按钮33", "按钮32", "按钮31"}},
        {
            edit("编辑框_映射_固定外网IP", "map_wan_ip", "外网IP:", "202.96.134.134")
                .of(ValueKind::ipv4).required().in(fixed_section),
            edit("编辑框_映射_固定外网端口", "map_wan_port", "外网端口:", "80")
                .of(ValueKind::ports).required().in(fixed_section).beside(),
            edit("编辑框_映射_固定外网协议", "map_protocol", "使用协议:", "tcp").required().in(fixed_section).beside(),
            label(range_note).in(fixed_section).beside(),
            edit("编辑框_映射_固定内网IP", "map_lan_ip", "内网IP:", "192.168.0.1")
                .of(ValueKind::ipv4).required().in(fixed_section),
            edit("编辑框_映射_固定内网端口", "map_lan_port", "内网端口:", "80")
                .of(ValueKind::ports).required().in(fixed_section).beside(),
            edit("编辑框_映射_固定备注", "map_comment", "备注:", "WEB SERVER")
                .with_hint("(不支持中文)").in(fixed_section).beside(),
            button("按钮_映射_固定生成2x", "生成2.9.X系列脚本", fixed_rule).family(gen::Family::v2_9).in(fixed_section),
            button("按钮_映射_固定生成3x", "生成3.X系列脚本", fixed_rule).family(gen::Family::v3).in(fixed_section),
            button("按钮_映射_固定生成6x", "生成6.X系列脚本", fixed_rule).family(gen::Family::v6).in(fixed_section),
            button("按钮_映射_固定生成7x", "生成7.X系列脚本", fixed_rule).family(gen::Family::v7).in(fixed_section),

            edit("编辑框_映射_PPOE_内网网段", "pppoe_lan_network", "内网网段:", "192.168.0.0")
                .of(ValueKind::ipv4).required().in(pppoe_section),
            edit("编辑框_映射_PPOE_内网子网掩码", "pppoe_lan_mask", "/", "255.255.255.0").of(ValueKind::mask).required()
                .in(pppoe_section).beside(),
            edit("编辑框_映射_PPOE_外网端口", "pppoe_wan_port", "外网端口:", "80").of(ValueKind::ports).required().in(pppoe_section),
            edit("编辑框_映射_PPOE_内网协议", "pppoe_protocol", "使用协议:", "tcp").required().in(pppoe_section).beside(),
            label(range_note).in(pppoe_section).beside(),
            edit("编辑框_映射_PPOE_内网网关", "pppoe_lan_gateway", "内网网关:", "192.168.0.254")
                .of(ValueKind::ipv4).required().in(pppoe_section),
            edit("编辑框_映射_PPOE_内网端口", "pppoe_lan_port", "内网端口:", "80")
                .of(ValueKind::ports).required().in(pppoe_section).beside(),
            edit("编辑框_映射_PPOE_备注", "pppoe_comment", "备注:", "WEB SERVER")
                .with_hint("(不支持中文)").in(pppoe_section).beside(),
            edit("编辑框_映射_PPOE_映射主机ip", "pppoe_host_ip", "需要映射的主机IP地址:", "192.168.0.253").of(ValueKind::ipv4).required()
                .in(pppoe_section),
            button("按钮_映射_PPOE_2x生成", "生成2.9.X系列脚本", pppoe_rule(gen::Family::v2_9)).family(gen::Family::v2_9).in(pppoe_section),
            button("按钮_映射_PPOE_3x生成", "生成3.X系列脚本", pppoe_rule(gen::Family::v3)).family(gen::Family::v3).in(pppoe_section),
            button("按钮_映射_PPOE_生成6x", "生成6.X系列脚本", pppoe_rule(gen::Family::v6)).family(gen::Family::v6).in(pppoe_section),
            button("按钮_映射_PPOE_生成7x", "生成7.X系列脚本", pppoe_rule(gen::Family::v7)).family(gen::Family::v7).in(pppoe_section),
        });
}

}  // namespace orvex::pages
