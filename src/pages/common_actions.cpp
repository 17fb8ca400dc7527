#include "pages/common_actions.h"

#include <algorithm>

#include "checker/check.h"
#include "checker/command_tree.h"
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

void check_script(PageContext& context) {
    const checker::Releases newest = checker::tree::newest_release();
    const std::string release = "RouterOS " + checker::tree::release_label(newest);
    const std::string& script = context.state.output();
    if (script.find_first_not_of(" \t\r\n") == std::string::npos) {
        context.dialogs().message("输出框中没有可检查的脚本");
        return;
    }
    const auto problems = checker::check_script(script, newest);
    if (problems.empty()) {
        context.dialogs().message("脚本检查通过 (" + release + ")");
        return;
    }
    std::string text = "脚本检查发现 " + std::to_string(problems.size()) + " 处问题 (" + release + "):";
    const std::size_t listed = std::min(problems.size(), static_cast<std::size_t>(shown_problems));
    for (std::size_t i = 0; i < listed; ++i) text += "\r\n" + checker::problem_line(problems[i]);
    if (problems.size() > listed) text += "\r\n…还有 " + std::to_string(problems.size() - listed) + " 处";
    context.dialogs().message(text, standard_title, style::icon_warning);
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
