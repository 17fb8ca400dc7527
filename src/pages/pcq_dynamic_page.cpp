// Page 12: pcq动态限速, PCQ limits switched on by traffic monitors.
#include "generators/pcq.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

// Builds the two keys of one monitor from its number, so n = 3 reads "monitor3_interface" and
// "monitor3_threshold". The keys must match the edits on the page letter for letter; a rename
// there has to be repeated in these suffixes.
gen::PcqMonitor monitor(const PageState& s, int n) {
    const std::string prefix = "monitor" + std::to_string(n);
    // Filled by position, interface before threshold, so the order here has to follow PcqMonitor.
    return {s.field(prefix + "_interface"), s.field(prefix + "_threshold")};
}

// Collects the form for the generator. A monitor entry carries no mark of its role, so its place
// in the list is what tells switching on from switching off; keep the order 1 to 4.
gen::PcqDynamicFields fields(const PageState& s) {
    return {
        .pcq_up = s.field("pcq_up"),
        .pcq_down = s.field("pcq_down"),
        .pcq_interface = s.field("pcq_interface"),
        .monitors = {monitor(s, 1), monitor(s, 2), monitor(s, 3), monitor(s, 4)},
    };
}

// The buttons share this and differ only in the family they pass. Fields are read at the press, so
// the script reflects what is typed at that moment.
void generate(PageContext& c, gen::Family family) {
    c.state.write_output(gen::pcq_dynamic_script(family, fields(c.state)));
}

// Goes with monitors 1 and 2, the download pair. With the defaults 8 and 6, traffic of 7 Mbps
// crosses neither threshold and leaves the limit as it was.
constexpr const char* switch_on_down = "Mbps时开启下载限制 (建议设置监视外网网卡流量)";
// Goes with monitors 3 and 4, the upload pair.
constexpr const char* switch_on_up = "Mbps时开启上行限制 (建议设置监视外网网卡流量)";

}  // namespace

// The second argument of each edit is the key that fields() and monitor() look up. Units differ
// within the form: the limits are in Kbyte/s, so 80 means 640 kbit/s, while the thresholds are in
// Mbps.
Page pcq_dynamic_page() {
    return make_page(
        {"pcq_dynamic", {"&Q.限速", "&P Pcq动态限速"}, "pcq动态限速", "PCQ动态限速脚本生成", "编辑框_pcq输出", {"按钮12", "按钮11", "按钮10", "按钮9"}},
        {
            edit("编辑框_pcq上传", "pcq_up", "每台机上传为：", "80").of(ValueKind::rate).required().with_hint("Kbyte/s"),
            edit("编辑框_pcq下载", "pcq_down", "每台机下载为：", "80").of(ValueKind::rate).required().with_hint("Kbyte/s"),
            label("(请根据客户机数量及带宽大小自行修改)").beside(),
            edit("编辑框_pcq选择针对网卡", "pcq_interface", "选择针对网卡限速的名称：", "ether1").required()
                .with_hint("(如无特殊原因请填写您ROS的外网网卡名称)"),
            // Monitors 1 and 3 switch a limit on above their threshold, 2 and 4
            // switch it off below theirs; the page labels all four alike.
            edit("编辑框_pcq网卡1", "monitor1_interface", "当网卡：", "ether1").required(),
            edit("编辑框_pcq高于1", "monitor1_threshold", "接收的流量高于：", "8").of(ValueKind::rate).required().beside()
                .with_hint(switch_on_down),
            edit("编辑框_pcq网卡2", "monitor2_interface", "当网卡：", "ether1").required(),
            edit("编辑框_pcq高于2", "monitor2_threshold", "接收的流量高于：", "6").of(ValueKind::rate).required().beside()
                .with_hint(switch_on_down),
            edit("编辑框_pcq网卡3", "monitor3_interface", "当网卡：", "ether1").required(),
            edit("编辑框_pcq高于3", "monitor3_threshold", "接收的流量高于：", "8").of(ValueKind::rate).required().beside()
                .with_hint(switch_on_up),
            edit("编辑框_pcq网卡4", "monitor4_interface", "当网卡：", "ether1").required(),
            edit("编辑框_pcq高于4", "monitor4_threshold", "接收的流量高于：", "6").of(ValueKind::rate).required().beside()
                .with_hint(switch_on_up),
            label("此功能一般适用于宽带比较足的用户"),
            button("按钮_PCQ2_生成", "生成2.9.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v2_9); }).family(gen::Family::v2_9),
            button("按钮_pcq3生成", "生成3.X系列脚本", [](PageContext& c) { generate(c, gen::Family::v3); }).family(gen::Family::v3),
            button("按钮_pcq生成6x", "生成6.X系列脚本", [](PageContext& c) { generate(c, gen::Family::v6); }).family(gen::Family::v6),
            button("按钮_pcq生成7x", "生成7.X系列脚本", [](PageContext& c) { generate(c, gen::Family::v7); }).family(gen::Family::v7),
        });
}

}  // namespace orvex::pages
