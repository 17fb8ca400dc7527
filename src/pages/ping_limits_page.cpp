// Page 14: 禁PING, drop ping by source address.
#include "generators/ping_limits.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

// Passed to .in() by each item of the first section, inputs and buttons alike, so an edit to the
// title reaches them together.
constexpr const char* lan_section = "禁止内外网对路由的ICMP数据包(禁止来自内外网的Ping)2.9.X/3.X通用";
// Title of the second section, which has its own network and mask fields.
constexpr const char* outside_section =
    "禁止来自内网或外网的ICMP数据包(禁止来自内网或外网的Ping)2.9.X/3.X通用";

void lan_rule(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    c.state.write_output(gen::lan_ping_rule(family, s.field("ping_lan_network"), s.field("ping_lan_mask")));
}

// Works like lan_rule but reads the ping_outside_ keys and calls the other generator. The two
// sections keep separate values, so typing a network in one does not change the other.
void outside_rule(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    // Both rules write to the same output, so the text on show comes from whichever button was
    // pressed last.
    c.state.write_output(
        gen::outside_ping_rule(family, s.field("ping_outside_network"), s.field("ping_outside_mask")));
}

}  // namespace

// Both sections start from the same default network and mask, and all four inputs are required.
// The lambdas bind the family to a rule function; an item's .in() has to name the section whose
// keys that function reads, otherwise a button would stand beside inputs it ignores.
Page ping_limits_page() {
    return make_page(
        {"ping_limits", {"&W.防火墙", "&P Ping"}, "禁PING", "禁止Ping脚本生成", "编辑框_禁拼", {"按钮18", "按钮17", "按钮16", "按钮15"}},
        {
            edit("编辑框_禁内网拼网段", "ping_lan_network", "内网网段：", "192.168.0.0").of(ValueKind::ipv4).required()
                .with_hint("(这里设置你的内网网段)").in(lan_section),
            edit("编辑框_禁内子网掩码", "ping_lan_mask", "子网掩码：", "255.255.255.0").of(ValueKind::mask).required()
                .with_hint("(这里设置你的内网子网掩码)").in(lan_section),
            // The first button of each section writes the text both old families share.
            button("按钮_禁止内网Ping", "生成禁止内网Ping的脚本",
                   [](PageContext& c) { lan_rule(c, gen::Family::v3); }).family(gen::old_families).in(lan_section),
            button("按钮_禁止内网Ping6x", "生成禁止内网Ping的6.X系列脚本",
                   [](PageContext& c) { lan_rule(c, gen::Family::v6); }).family(gen::Family::v6).in(lan_section),
            button("按钮_禁止内网Ping7x", "生成禁止内网Ping的7.X系列脚本",
                   [](PageContext& c) { lan_rule(c, gen::Family::v7); }).family(gen::Family::v7).in(lan_section),
            edit("编辑框_禁止外网拼网段", "ping_outside_network", "内网网段：", "192.168.0.0").of(ValueKind::ipv4).required()
                .with_hint("(这里设置你的内网网段)").in(outside_section),
            edit("编辑框_禁止外网拼子网掩码", "ping_outside_mask", "子网掩码：", "255.255.255.0").of(ValueKind::mask).required()
                .with_hint("(这里设置你的内网子网掩码)").in(outside_section),
            button("按钮_禁止外网Ping", "生成禁止外网Ping的脚本",
                   [](PageContext& c) { outside_rule(c, gen::Family::v3); }).family(gen::old_families).in(outside_section),
            button("按钮_禁止外网Ping6x", "生成禁止外网Ping的6.X系列脚本",
                   [](PageContext& c) { outside_rule(c, gen::Family::v6); }).family(gen::Family::v6).in(outside_section),
            button("按钮_禁止外网Ping7x", "生成禁止外网Ping的7.X系列脚本",
                   [](PageContext& c) { outside_rule(c, gen::Family::v7); }).family(gen::Family::v7).in(outside_section),
        });
}

}  // namespace orvex::pages
