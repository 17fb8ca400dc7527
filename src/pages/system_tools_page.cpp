// Page 3: renaming, backup and restore, closed-connection clean-up and a
// tool box of fixed commands.
#include "generators/system_tools.h"
#include "pages/registry.h"
#include "program_facts.h"

namespace orvex::pages {

namespace {

// Each button writes `command` as it stands; the 6.X/7.X sheet writes
// `current` (or `current_v7` where the 7 family names it otherwise).
struct FixedCommand {
    const char* control;
    const char* caption;
    const char* command;
    const char* current;
    const char* current_v7 = nullptr;
    bool changes_router = false;
};

constexpr FixedCommand fixed_commands[] = {
    // "once": a monitor that runs until stopped would hold up the lines after it
    {"按钮_其它_监控cpu", "监控CPU及内存使用情况", "/ system resource monitor", "/system resource monitor once"},
    {"按钮_其它_恢复默认安装", "ROS恢复安装默认(初始化脚本)", "/  system reset", "/system reset-configuration",
     nullptr, true},
    {"按钮_映射_固定生成2x14", "查看ROS版本等级许可", "/ system license print", "/system license print"},
    {"按钮_映射_固定生成2x13", "查看IP配置情况", "/ ip address print", "/ip address print"},
    {"按钮_其它_查看网络连接", "查看当前所有网络连接", "/ ip firewall connection print",
     "/ip firewall connection print"},
    {"按钮_其它_查看系统时间", "查看系统时间", "/ system clock print", "/system clock print"},
    {"按钮_其它_查看系统组件包安装情况", "查看系统组件包安装情况", "/ system package print",
     "/system package print"},
    {"按钮_其它_查看网卡情况", "查看网卡情况", "/ interface print", "/interface print"},
    {"按钮_其它_路由重启", "路由重启脚本", "/ system reboot", "/system reboot", nullptr, true},
    {"按钮_其它_查看系统常规信息", "查看系统常规信息", "/ system resource print", "/system resource print"},
    {"按钮_其它_查看系统管理员列表", "查看系统管理员列表", "/ user print", "/user print"},
    {"按钮_其它_查看网关配置情况", "查看网关配置情况", "/ ip route print", "/ip route print"},
    {"按钮_其它_路由关机", "路由关机脚本", "/ system shutdown", "/system shutdown", nullptr, true},
    {"按钮_其它_查看pci", "查看系统PCI信息", "/ system resource pci print", "/system resource pci print",
     "/system resource hardware print"},
    {"按钮_其它_查看系统日志", "查看系统日志", "/ log print", "/log print"},
    {"按钮_其它_查看防火墙配置情况", "查看防火墙配置情况", "/ ip firewall filter print", "/ip firewall filter print"},
};

// The "2.9.X/3.X" buttons write the one form both old families share.
constexpr gen::Family old_families = gen::Family::v3;

std::string today_as_backup_date(const Environment& env) {
    const Date d = env.today();
    return gen::backup_date(d.year, d.month, d.day);
}

void rename(PageContext& c, gen::Family family) {
    c.state.write_output(gen::identity_line(family, c.state.field("router_name")));
}

void backup_by_name(PageContext& c, gen::Family family) {
    c.state.write_output(
        gen::backup_lines(family, c.state.field("backup_name"), c.state.checked("remove_old_backup")));
}

void backup_by_date(PageContext& c) {
    c.state.write_output(gen::backup_lines(old_families, today_as_backup_date(c.env),
                                           c.state.checked("remove_old_backup")));
}

void restore_by_name(PageContext& c, gen::Family family) {
    c.state.write_output(gen::restore_line(family, c.state.field("backup_name")));
}

// The answer is taken as typed; a cancelled box leaves the name empty.
void restore_by_date(PageContext& c) {
    const std::string today = today_as_backup_date(c.env);
    const auto entered = c.dialogs().input({
        .prompt = "请输入您备份时的日期\r\n格式为:年月日\r\n例如:" + today,
        .caption = std::string("请输入日期 ") + program_facts::date_box_address,
        .initial = today,
    });
    c.state.write_output(gen::restore_line(old_families, entered.value_or("")));
}

void close_connections(PageContext& c, gen::Family family) {
    c.state.write_output(gen::close_connection_entry(family));
}

void command_sheet(PageContext& c, gen::Family family) {
    std::vector<gen::SheetCommand> sheet;
    for (const FixedCommand& f : fixed_commands) {
        const char* command = family == gen::Family::v7 && f.current_v7 ? f.current_v7 : f.current;
        sheet.push_back({command, f.changes_router});
    }
    c.state.write_output(gen::command_sheet(sheet));
}

// A generate action bound to one family.
Action in_family(void (*action)(PageContext&, gen::Family), gen::Family family) {
    return [action, family](PageContext& c) { action(c, family); };
}

void append(std::vector<Control>& controls, std::vector<Control> more) {
    for (Control& c : more) controls.push_back(std::move(c));
}

// The group's 6.X and 7.X buttons, beside the controls before them.
std::vector<Control> current_pair(const std::string& group, const std::string& control,
                                  void (*action)(PageContext&, gen::Family)) {
    std::vector<Control> pair;
    for (const gen::Family family : {gen::Family::v6, gen::Family::v7}) {
        const bool v6 = family == gen::Family::v6;
        pair.push_back(button(control + (v6 ? "6x" : "7x"),
                              std::string(gen::family_label(family)) + "系列脚本生成",
                              in_family(action, family))
                           .family(family)
                           .in(group).beside());
    }
    return pair;
}

}  // namespace

Page system_tools_page() {
    // Sub-groups are separated by '/' in a group path, so the captions that
    // contain a slash carry the full-width one.
    const std::string identity = "修改ROS计算机名";
    const std::string backup = "备份/还原系统设置";
    const std::string save = sub_group(backup, "备份脚本生成(2.9.X/3.X系列通用脚本)");
    const std::string load = sub_group(backup, "还原脚本生成(2.9.X/3.X系列通用脚本)");
    const std::string close = "自动删除close连接提升系统资源";
    const std::string others = "其它2.9.x/3.x通用系列脚本生成";
    std::vector<Control> controls = {
        edit("编辑框_修改ROS计算机名", "router_name", "新计算机名:", "velmoraRouterOS").required().in(identity)
            .with_hint("(不支持中文输入,如想设置为中文可以winbox下手动设置)"),
        button("按钮_修改ROS计算机名", "2.9.X/3.X通用系列脚本生成", in_family(rename, old_families)).family(gen::old_families).in(identity),
    };
    append(controls, current_pair(identity, "按钮_修改ROS计算机名", rename));
    append(controls, {
        edit("编辑框_备份名称", "backup_name", "备份名称:", "velmoraBak").required().in(backup)
            .with_hint("(不支持中文输入,完成后可以在FTP上看到相应文件)"),
        check("选择框_备份_是否删除", "remove_old_backup", "备份时删除与此次备份名称重复的备份文件", true)
            .in(save),
        button("按钮_备份_为备份名称", "备份文件名为备份名称", in_family(backup_by_name, old_families)).family(gen::old_families).in(save),
        button("按钮_备份_为日期", "备份文件名为日期", backup_by_date).family(gen::old_families).in(save).beside(),
    });
    append(controls, current_pair(save, "按钮_备份_生成", backup_by_name));
    append(controls, {
        button("按钮_备份_还原_备份名称", "还原文件名为备份名称", in_family(restore_by_name, old_families)).family(gen::old_families)
            .in(load),
        button("按钮_备份_还原_备份日期", "还原文件名为日期", restore_by_date).family(gen::old_families).in(load).beside(),
    });
    append(controls, current_pair(load, "按钮_还原_生成", restore_by_name));
    append(controls, {
        button("按钮_删除_2xclose", "2.9.X系列脚本生成", in_family(close_connections, gen::Family::v2_9)).family(gen::Family::v2_9)
            .in(close),
        button("按钮_删除_3xclose", "3.X系列脚本生成", in_family(close_connections, gen::Family::v3)).family(gen::Family::v3).in(close)
            .beside(),
    });
    append(controls, current_pair(close, "按钮_删除_close", close_connections));
    for (const FixedCommand& f : fixed_commands) {
        const std::string command = f.command;
        controls.push_back(
            button(f.control, f.caption, [command](PageContext& c) { c.state.write_output(command); })
                .family(gen::old_families)
                .in(others));
    }
    append(controls, current_pair(others, "按钮_其它_生成", command_sheet));
    return make_page({"system_tools", {"&S.系统", "&Q 其它系统优化/设置"}, "其它系统优化/设置", "系统其它优化及设置脚本生成", "编辑框_系统优化_输出",
                      {"按钮82", "按钮81", "按钮80", "按钮79"}},
                     std::move(controls));
}

}  // namespace orvex::pages
