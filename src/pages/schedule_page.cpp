// Page 2: scheduled shutdown and reboot. Both groups hold the same fields
// (keys prefixed shutdown_ and reboot_) and write into the one output box.
#include "generators/schedule.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

Action scheduler_entry(std::string prefix, gen::ScheduledCommand (*what)(gen::Family),
                       gen::Family family) {
    return [prefix, what, family](PageContext& c) {
        const PageState& s = c.state;
        const gen::ScheduleFields fields{
            .schedule_name = s.field(prefix + "schedule_name"),
            .start_date = s.field(prefix + "start_date"),
            .interval = s.field(prefix + "interval"),
            .run_time = s.field(prefix + "run_time"),
        };
        if (const auto problem = gen::start_date_problem(fields.start_date)) {
            c.dialogs().message(*problem);
            return;
        }
        c.state.write_output(gen::scheduler_line(family, fields, what(family)));
    };
}

// The group's generate buttons, one per family, in a row.
std::vector<Control> family_buttons(const std::string& group, const std::string& control,
                                    const std::string& prefix,
                                    gen::ScheduledCommand (*what)(gen::Family)) {
    struct Choice {
        gen::Family family;
        const char* suffix;
    };
    static constexpr Choice choices[] = {
        {gen::Family::v2_9, "2x"}, {gen::Family::v3, "3x"}, {gen::Family::v6, "6x"}, {gen::Family::v7, "7x"}};
    std::vector<Control> buttons;
    for (const Choice& choice : choices) {
        Control b = button("按钮_" + control + "_生成" + choice.suffix,
                           std::string(gen::family_label(choice.family)) + "系列脚本生成",
                           scheduler_entry(prefix, what, choice.family))
                        .family(choice.family)
                        .in(group);
        buttons.push_back(buttons.empty() ? std::move(b) : std::move(b).beside());
    }
    return buttons;
}

// The four fields of one group; `control` is the group's word in the control names.
std::vector<Control> schedule_group(const std::string& group, const std::string& control,
                                    const std::string& prefix, const std::string& run_time_hint) {
    return {
        edit("编辑框_" + control + "_调度名称", prefix + "schedule_name", "调度名称:", "Timing Shutdown").required()
            .in(group).with_hint("(无特殊情况可以不需要修改)"),
        edit("编辑框_" + control + "_开始日期", prefix + "start_date", "开始日期:", "1970/01/01").of(ValueKind::date).required()
            .in(group)
            .with_hint("格式:年/月/日 如:1970/01/01 (意思就是说从什么时候开始此脚本生效,以此日期为起始日进行循环)"),
        edit("编辑框_" + control + "_间隔时间", prefix + "interval", "间隔时间:", "1d 00:00:00").of(ValueKind::time).required()
            .in(group)
            .with_hint("格式:天 时:分:秒 如:1d 00:00:00 (即每一天为一个循环,即每一天运行一次)"),
        edit("编辑框_" + control + "_运行时间", prefix + "run_time", "运行时间:", "07:30:00").of(ValueKind::clock).required()
            .in(group).with_hint("格式: 时:分:秒 如:07:30:00 " + run_time_hint),
    };
}

}  // namespace

Page schedule_page() {
    const std::string shutdown = "定时关机脚本生成";
    const std::string reboot = "定时重启脚本生成";
    std::vector<Control> controls = schedule_group(shutdown, "关机", "shutdown_", "(每天的关机时间)");
    for (Control& c : family_buttons(shutdown, "关机", "shutdown_", gen::scheduled_shutdown))
        controls.push_back(std::move(c));
    for (Control& c : schedule_group(reboot, "重启", "reboot_", "(每天的重启时间)"))
        controls.push_back(std::move(c));
    for (Control& c : family_buttons(reboot, "重启", "reboot_", gen::scheduled_reboot))
        controls.push_back(std::move(c));
    return make_page({"schedule", {"&S.系统", "&S 定时重启/关机"}, "定时重启/关机", "定时开关机脚本生成", "编辑框_定时开关机_输出",
                      {"按钮78", "按钮77", "按钮76", "按钮75"}},
                     std::move(controls));
}

}  // namespace orvex::pages
