// Page 13: pcq速体限速, permanent PCQ limits for every host.
#include "generators/pcq.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

// Reads the three fields at the moment of the press and replaces nothing else on the page but the
// output. There are no monitors to pass, as these limits do not depend on traffic.
void generate(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    // Designated initializers must stay in the order in which the generator's struct declares its
    // members.
    c.state.write_output(gen::pcq_overall_script(family, {
        .pcq_total_up = s.field("pcq_total_up"),
        .pcq_total_down = s.field("pcq_total_down"),
        .pcq_total_interface = s.field("pcq_total_interface"),
    }));
}

}  // namespace

// The first button is offered for both old families but passes v3 to generate(), so one script
// text has to suit 2.9.X and 3.X alike. The keys carry the pcq_total_ prefix and must match those
// read in generate().
Page pcq_overall_page() {
    return make_page(
        {"pcq_overall", {"&Q.限速", "&C Pcq速体限速"}, "pcq速体限速", "PCQ整体限速脚本生成", "编辑框_pcq整体限速输出", {"按钮14", "按钮13", "按钮8", "按钮7"}},
        {
            edit("编辑框_pcq整体上传", "pcq_total_up", "每台机上传为：", "80").of(ValueKind::rate).required().with_hint("Kbyte/s"),
            edit("编辑框_pcq整体下载", "pcq_total_down", "每台机下载为：", "80").of(ValueKind::rate).required().with_hint("Kbyte/s"),
            label("(请根据客户机数量及带宽大小自行修改)").beside(),
            edit("编辑框_pcq整体网卡名称", "pcq_total_interface", "选择针对限速的网卡名称：", "ether1").required()
                .with_hint("(如无特殊原因请填写您ROS的外网网卡名称)"),
            label("此功能一般适用于宽带比紧缺的用户"),
            button("按钮_PCQ整体_生成", "生成2.9.X/3.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v3); }).family(gen::old_families),
            button("按钮_PCQ整体_生成6x", "生成6.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v6); }).family(gen::Family::v6),
            button("按钮_PCQ整体_生成7x", "生成7.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v7); }).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
