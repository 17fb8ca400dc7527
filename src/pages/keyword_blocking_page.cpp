// Page 20: 封关键字及域名, drop forwarded packets whose content holds a keyword.
// The 2.9.X and 3.X buttons write the same rule; the 6.X and 7.X buttons write
// the same pair of rules.
#include "generators/keyword_blocking.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr const char* keyword_section = "生成封锁的关键字脚本(慎用)";
// An untitled box of its own keeps the wide check box from squeezing the fields.
const std::string source_row = sub_group(keyword_section, "");

// An empty keyword matches every packet: the rule would cut the whole
// network off, so the page asks for one instead of writing it.
constexpr const char* empty_keyword_notice = "请填写要封锁的关键字或域名。";

Action keyword_rules(gen::Family family) {
    return [family](PageContext& c) {
        const PageState& s = c.state;
        if (s.field("keyword").empty()) {
            c.dialogs().message(empty_keyword_notice);
            return;
        }
        std::optional<gen::SourceNetwork> source;
        if (s.checked("keyword_limit_source"))
            source = gen::SourceNetwork{s.field("keyword_src_ip"), s.field("keyword_src_mask")};
        c.state.write_output(gen::keyword_rules(
            {.keyword = s.field("keyword"), .comment = s.field("keyword_comment"), .source = source}, family));
    };
}

}  // namespace

Page keyword_blocking_page() {
    return make_page(
        {"keyword_blocking", {"&W.防火墙", "&C 封关键字及域名"}, "封关键字及域名", "封关键字及域名脚本生成", "编辑框_TCP输出5", {"按钮42", "按钮41", "按钮40", "按钮39"}},
        {
            edit("编辑框_tcp_关键字域名", "keyword", "要封锁的关键字或域名:", "POCO").required()
                .with_hint("(ROS支持封锁中文关键字,但在脚本中无法执行,若要封锁中文请在winbox里修改相应项)")
                .in(keyword_section),
            edit("编辑框_tcp_备注", "keyword_comment", "备注:", "Blockade POCO")
                .with_hint("(不支持中文)").in(keyword_section),
            // The check box caption is wider than the section's field column, so the
            // box gets a row of its own in an untitled box, its two address fields
            // the row below: beside the caption they would not fit the window.
            check("选择框_tcp_选择", "keyword_limit_source",
                  "要封锁的IP/IP段:                  子网掩码:      位 (指定所限制的IP或者IP段,"
                  "默认不启用为封锁所有IP,24位为网段,32位为单IP)",
                  false)
                .in(source_row),
            edit("编辑框_tcp_IP地址", "keyword_src_ip", "", "192.168.0.0").of(ValueKind::ipv4).in(source_row),
            edit("编辑框_tcp_tcp子网", "keyword_src_mask", "", "24").of(ValueKind::mask).in(source_row).beside(),
            button("按钮_tcp_自定义脚本生成2x", "生成2.9.X系列脚本", keyword_rules(gen::Family::v2_9)).family(gen::Family::v2_9).in(keyword_section),
            button("按钮_tcp_自定义脚本生成3x", "生成3.X系列脚本", keyword_rules(gen::Family::v3)).family(gen::Family::v3).in(keyword_section),
            button("按钮_tcp_自定义脚本生成6x", "生成6.X系列脚本", keyword_rules(gen::Family::v6)).family(gen::Family::v6).in(keyword_section),
            button("按钮_tcp_自定义脚本生成7x", "生成7.X系列脚本", keyword_rules(gen::Family::v7)).family(gen::Family::v7).in(keyword_section),
            label("非必要请不要使用此功能,它会影响网页的正常显示:封锁某个关键字后,所有含有该关键字的域名"
                  "以及网页代码或内容中含有该关键字的网页都会被封锁!")
                .in("注意事项"),
        });
}

}  // namespace orvex::pages
