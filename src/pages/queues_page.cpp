// Page 11: queues常用限速, per-host simple queues in one ":for" line.
#include <array>

#include "generators/queues.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

constexpr std::array<const char*, 7> weekday_boxes = {
    "选择框_星期天", "选择框_星期一", "选择框_星期二", "选择框_星期三",
    "选择框_星期四", "选择框_星期五", "选择框_星期六"};
constexpr std::array<const char*, 6> time_fields = {
    "编辑框_开始小时", "编辑框_开始分钟", "编辑框_开始秒",
    "编辑框_结束小时", "编辑框_结束分钟", "编辑框_结束秒"};
constexpr std::array<const char*, 2> average_fields = {"编辑框_平均下载", "编辑框_平均上传"};
// Professional mode enables these together with the average fields.
constexpr std::array<const char*, 8> professional_fields = {
    "编辑框_突发下载时间", "编辑框_突发上传时间", "编辑框_突发极限下载", "编辑框_突发极限上传",
    "编辑框_普通突发下载", "编辑框_普通突发上传", "编辑框_数据包优先极", "编辑框_限制IP范围"};

constexpr const char* average_label = "标签_平均速度";
constexpr int average_label_left = 34;
constexpr int average_box_left = 16;  // where professional mode moves the label

template <std::size_t N>
void set_enabled(PageState& s, const std::array<const char*, N>& names, bool on) {
    for (const char* name : names) s.set_enabled(name, on);
}

void time_mode_clicked(PageContext& c) {
    const bool on = c.state.checked("选择框_是否分时间段限速");
    set_enabled(c.state, weekday_boxes, on);
    set_enabled(c.state, time_fields, on);
}

void average_mode_clicked(PageContext& c) {
    set_enabled(c.state, average_fields, c.state.checked("选择框_平均速度"));
}

// Unchecking disables the average fields too, whatever the average box says.
void professional_mode_clicked(PageContext& c) {
    const bool on = c.state.checked("选择框_专业限速");
    set_enabled(c.state, average_fields, on);
    set_enabled(c.state, professional_fields, on);
    c.state.at(average_label).left = on ? average_box_left : average_label_left;
}

// The fields are read whatever their enabled state.
gen::QueueFields fields(const PageState& s) {
    gen::QueueFields f{
        .ip_prefix = s.field("ip_prefix"),
        .machine_name = s.field("machine_name"),
        .first_number = s.field("first_number"),
        .last_number = s.field("last_number"),
        .max_down = s.field("max_down"),
        .max_up = s.field("max_up"),
        .avg_down = s.field("avg_down"),
        .avg_up = s.field("avg_up"),
        .burst_time_down = s.field("burst_time_down"),
        .burst_time_up = s.field("burst_time_up"),
        .burst_limit_down = s.field("burst_limit_down"),
        .burst_limit_up = s.field("burst_limit_up"),
        .burst_threshold_down = s.field("burst_threshold_down"),
        .burst_threshold_up = s.field("burst_threshold_up"),
        .priority = s.field("packet_priority"),
        .target_range = s.field("target_range"),
        .start_hour = s.field("start_hour"),
        .start_minute = s.field("start_minute"),
        .start_second = s.field("start_second"),
        .end_hour = s.field("end_hour"),
        .end_minute = s.field("end_minute"),
        .end_second = s.field("end_second"),
        .average = s.checked("选择框_平均速度"),
        .professional = s.checked("选择框_专业限速"),
        .timed = s.checked("选择框_是否分时间段限速"),
    };
    for (std::size_t d = 0; d < weekday_boxes.size(); ++d) f.weekdays[d] = s.checked(weekday_boxes[d]);
    return f;
}

void generate(PageContext& c, gen::Family family) {
    c.state.write_output(gen::queue_loop_line(family, fields(c.state)));
}

void remove_queues(PageContext& c, gen::Family family) {
    c.state.write_output(gen::queue_removal_line(family, c.state.field("machine_name")));
}

// A time-row label: disabled in the layout and never enabled.
Control time_label(const char* text) { return label(text).disabled().beside(); }

// At start the weekday boxes and the fields of the time, average and
// professional modes follow their mode boxes, as a click on each would set
// them: with no box checked, all of them are disabled.
void mode_fields_follow_boxes(PageContext& c) {
    time_mode_clicked(c);
    professional_mode_clicked(c);
    if (!c.state.checked("选择框_专业限速")) average_mode_clicked(c);
}

}  // namespace

Page queues_page() {
    return make_page(
        {"queues", {"&Q.限速", "&Q Queues常用限速"}, "queues常用限速", "专业限速脚本----让网吧更稳定", "编辑框_输出",
         {"按钮3", "按钮4", "按钮5", "按钮6"}, mode_fields_follow_boxes},
        {
            edit("编辑框_IP", "ip_prefix", "IP前秦：", "192.168.0").of(ValueKind::ipv4_head).required()
                .with_hint("(规格如:192.168.0前三位)"),
            edit("编辑框_网卡", "queue_interface", "限制网卡：", "all").unread()
                .with_hint("(填网卡名,all为限制所有网卡,多线路请设置all)"),
            edit("编辑框_机器名", "machine_name", "计算机名：", "velmora").required()
                .with_hint("(必须以字母开头,不支持中文及标点符号,添加后winbox显示方式为:机器名+机号)"),
            edit("编辑框_机器数量首", "first_number", "机器数量：", "1").of(ValueKind::number).required(),
            edit("编辑框_机器数量尾", "last_number", "至", "253").of(ValueKind::number).required().beside()
                .with_hint("(如要限速的IP段为192.168.0.1-192.168.0.200则需填1至200)"),

            label("普通速度："),
            edit("编辑框_下载", "max_down", "下载", "100").of(ValueKind::rate).required().beside().with_hint("KByte/s"),
            edit("编辑框_上传", "max_up", "上传", "100").of(ValueKind::rate).required().beside().with_hint("KByte/s"),

            check("选择框_平均速度", "", "", false).on(average_mode_clicked),
            label("平均速度：").named(average_label).indent(average_label_left).beside(),
            edit("编辑框_平均下载", "avg_down", "下载", "80").of(ValueKind::rate).disabled().beside().with_hint("KByte/s"),
            edit("编辑框_平均上传", "avg_up", "上传", "80").of(ValueKind::rate).disabled().beside().with_hint("KByte/s"),

            check("选择框_专业限速", "", "开启/关闭专业限速功能", false).on(professional_mode_clicked),
            label("突发时间："),
            edit("编辑框_突发下载时间", "burst_time_down", "下载", "3").of(ValueKind::number).disabled().beside(),
            edit("编辑框_突发上传时间", "burst_time_up", "上传", "3").of(ValueKind::number).disabled().beside()
                .with_hint("(默认为3秒,即3秒钟后从突发极限减速为普通突发.设置为0时,下面突发速度设置无效)"),
            label("突发极限："),
            edit("编辑框_突发极限下载", "burst_limit_down", "下载", "200").of(ValueKind::rate).disabled().beside()
                .with_hint("KByte/s"),
            edit("编辑框_突发极限上传", "burst_limit_up", "上传", "200").of(ValueKind::rate).disabled().beside()
                .with_hint("KByte/s"),
            label("普通突发："),
            edit("编辑框_普通突发下载", "burst_threshold_down", "下载", "100").of(ValueKind::rate).disabled().beside()
                .with_hint("KByte/s"),
            edit("编辑框_普通突发上传", "burst_threshold_up", "上传", "100").of(ValueKind::rate).disabled().beside()
                .with_hint("KByte/s"),
            edit("编辑框_数据包优先极", "packet_priority", "数据包优先极：", "8").of(ValueKind::number).disabled()
                .with_hint("(设置数据包优先传输,数字越小越优先,如游戏区1,大厅区2,液晶区3,最高为8最小为1,默认为8)"),
            edit("编辑框_限制IP范围", "target_range", "限制IP范围：", "0.0.0.0/0").of(ValueKind::network).disabled()
                .with_hint("设置您想限制的目标IP(如果您对脚本没有深刻的了解，请默认此项)"),

            check("选择框_是否分时间段限速", "", "是否分时间段限速", false).on(time_mode_clicked),
            check(weekday_boxes[0], "", "星期天", true).beside(),
            check(weekday_boxes[1], "", "星期一", true).beside(),
            check(weekday_boxes[2], "", "星期二", true).beside(),
            check(weekday_boxes[3], "", "星期三", true).beside(),
            check(weekday_boxes[4], "", "星期四", true).beside(),
            check(weekday_boxes[5], "", "星期五", true).beside(),
            check(weekday_boxes[6], "", "星期六", true).beside(),
            label("时间：").disabled(),
            edit(time_fields[0], "start_hour", "", "00").of(ValueKind::number).disabled().beside(),
            time_label("："),
            edit(time_fields[1], "start_minute", "", "00").of(ValueKind::number).disabled().beside(),
            time_label("："),
            edit(time_fields[2], "start_second", "", "00").of(ValueKind::number).disabled().beside(),
            time_label("至"),
            edit(time_fields[3], "end_hour", "", "00").of(ValueKind::number).disabled().beside(),
            time_label("："),
            edit(time_fields[4], "end_minute", "", "00").of(ValueKind::number).disabled().beside(),
            time_label("："),
            edit(time_fields[5], "end_second", "", "00").of(ValueKind::number).disabled().beside()
                .with_hint("内有效 (设置时间段内此限速脚本有效)"),

            button("按钮_脚本生成", "生成2.9.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v2_9); }).family(gen::Family::v2_9),
            button("按钮1", "生成3.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v3); }).family(gen::Family::v3),
            button("按钮_脚本生成6x", "生成6.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v6); }).family(gen::Family::v6),
            button("按钮_脚本生成7x", "生成7.X系列脚本",
                   [](PageContext& c) { generate(c, gen::Family::v7); }).family(gen::Family::v7),
            button("按钮2", "2.9.X/3.X系列删除限速脚本生成",
                   [](PageContext& c) { remove_queues(c, gen::Family::v3); }).family(gen::old_families),
            button("按钮_删除脚本生成6x", "6.X系列删除限速脚本生成",
                   [](PageContext& c) { remove_queues(c, gen::Family::v6); }).family(gen::Family::v6),
            button("按钮_删除脚本生成7x", "7.X系列删除限速脚本生成",
                   [](PageContext& c) { remove_queues(c, gen::Family::v7); }).family(gen::Family::v7),
            label("生成限速脚本时可以同时生成此脚本以便日后删除！此脚本运行时将删除原配置的限速脚本！"),
        });
}

}  // namespace orvex::pages
