#include "pages/common_actions.h"

#include <algorithm>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "checker/six_check.h"
#include "pages/press_check.h"
#include "pages/value_check.h"
#include "program_facts.h"

namespace orvex::common {

namespace {

void report_failure(Environment& env, const std::string& what, const std::string& why) {
    env.dialogs.message(what + "\r\n\r\n" + why, not_started_title, style::icon_warning);
}

}  // namespace

bool run_program(Environment& env, const std::string& what, const std::string& program,
                 const std::vector<std::string>& args) {
    const std::string why = env.desktop.run(program, args);
    if (!why.empty()) report_failure(env, "无法启动" + what + "。", why);
    return why.empty();
}

bool open_address(Environment& env, const std::string& address) {
    const std::string why = env.desktop.open_address(address);
    if (!why.empty()) report_failure(env, "无法打开 " + address + " 。", why);
    return why.empty();
}

void copy_script(PageContext& context) {
    const std::string& script = context.state.output();
    if (script.find_first_not_of(" \t\r\n") == std::string::npos)
        context.dialogs().message(nothing_to_copy_text);
    else if (context.env.desktop.copy_text(script))
        context.dialogs().message(copy_done_text, copy_done_title);
    else
        context.dialogs().message(copy_failed_text, copy_failed_title);
}

std::vector<std::string> field_findings(const PageState& state) {
    std::vector<std::string> out;
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const Control& c = page.controls[i];
        if (!state.at(static_cast<int>(i)).enabled) continue;
        if (const auto why = value_finding(c, state.at(static_cast<int>(i)).text))
            out.push_back("字段: " + field_name(c) + " " + *why);
    }
    return out;
}

std::string problem_text_zh(const std::string& line) {
    static const std::pair<std::string_view, std::string_view> phrases[] = {
        {"unknown menu ", "未知菜单 "},
        {"unknown command ", "未知命令 "},
        {"unknown argument ", "未知参数 "},
        {"unknown property ", "未知属性 "},
        {"unexpected value ", "多余的值 "},
        {"unknown escape ", "未知转义 "},
        {"unmatched ", "不配对的 "},
        {"quote left open", "引号未闭合"},
        {"\" left open", "\" 未闭合"},
        {" is RouterOS 7 only", " 只有 RouterOS 7 才有"},
        {" in a quoted value", " (引号内)"},
        {"brackets nested too deep to check", "括号嵌套过深，无法检查"},
        {" for \"", " 所属命令 \""},
        {" in \"", " 所在菜单 \""},
    };
    std::string text = line;
    for (const auto& [en, zh] : phrases)
        if (const auto at = text.find(en); at != std::string::npos) text.replace(at, en.size(), zh);
    return text;
}

CheckOutcome check_outcome(std::string_view script, std::optional<gen::Families> written_for,
                           const std::vector<std::string>& field_findings) {
    std::string text;
    if (!field_findings.empty()) {
        text = "本页有 " + std::to_string(field_findings.size()) + " 个字段需要修改:";
        for (const std::string& f : field_findings) text += "\r\n" + f;
        text += "\r\n\r\n";
    }
    const bool empty = script.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (empty) return {text + "输出框中没有可检查的脚本", false};
    const bool pasted = !written_for;
    const gen::Families families = written_for.value_or(gen::Family::v7);
    std::vector<checker::Problem> problems;
    std::string release;
    if (families.contains(gen::Family::v7)) {
        const checker::Releases all = checker::tree::all_releases();
        problems = checker::check_script(script, all);
        release = "RouterOS " + checker::tree::release_label(all);
        if (pasted) release += "; 手动输入的脚本按 7.X 检查";
    } else if (families.contains(gen::Family::v6)) {
        problems = checker::check_for_6(script);
        release = "6.X: 语法检查";
    } else {
        return {text + families.label() + " 系列的脚本无法检查: 本程序只能检查 6.X 与 7.X 系列的脚本", false};
    }
    if (problems.empty()) {
        if (!field_findings.empty()) return {text + "脚本本身未发现问题 (" + release + ")", false};
        return {"脚本检查通过 (" + release + ")", true};
    }
    text += "脚本检查发现 " + std::to_string(problems.size()) + " 处问题 (" + release + "):";
    const std::size_t listed = std::min(problems.size(), static_cast<std::size_t>(shown_problems));
    for (std::size_t i = 0; i < listed; ++i) text += "\r\n" + problem_text_zh(checker::problem_line(problems[i]));
    if (problems.size() > listed) text += "\r\n…还有 " + std::to_string(problems.size() - listed) + " 处";
    return {text, false};
}

void check_script(PageContext& context) {
    const CheckOutcome outcome =
        check_outcome(context.state.output(), context.state.output_families, field_findings(context.state));
    if (outcome.passed) context.dialogs().message(outcome.text);
    else context.dialogs().message(outcome.text, standard_title, style::icon_warning);
}

void start_winbox(Environment& env) { run_program(env, "Winbox 登陆器", env.run_directory + "/Tools/Winbox.exe"); }

void start_terminal(Environment& env) {
    run_program(env, "终端连接器（超级终端）", env.run_directory + "/Tools/hypertrm.exe");
}

void start_telnet(Environment& env) { run_program(env, "Telnet", "telnet"); }

void open_site(Environment& env) { open_address(env, program_facts::site_url); }

void new_script_notice(Environment& env) {
    if (env.dialogs.owned_message(new_script_text, style::ok_cancel, std::string()) == answer::ok - 1)
        open_address(env, program_facts::chat_link);
}

void check_for_updates(Environment& env) {
    run_program(env, "更新程序 UPDATE", env.run_directory + "/UPDATE", {program_facts::update_list_url()});
}

void contact_author(Environment& env) { open_address(env, program_facts::chat_link); }

void mail_author(Environment& env) { open_address(env, std::string("mailto:") + program_facts::author_email); }

void service_notice(Dialogs& dialogs) {
    dialogs.message(std::string("此功能属商业服务,请联系....\r\n") + program_facts::service_contact);
}

}  // namespace orvex::common
