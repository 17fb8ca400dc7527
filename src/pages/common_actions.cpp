#include "pages/common_actions.h"

#include "settings.h"

namespace orvex::common {

void copy_script(PageContext& context) {
    if (context.env.desktop.copy_text(context.state.output()))
        context.dialogs().message(copy_done_text, copy_done_title);
    else
        context.dialogs().message(copy_failed_text, copy_failed_title);
}

void start_winbox(Environment& env) { env.desktop.run(env.run_directory + "/Tools/Winbox.exe", {}); }

void start_terminal(Environment& env) {
    env.desktop.run(env.run_directory + "/Tools/hypertrm.exe", {});
}

void start_telnet(Environment& env) { env.desktop.run("telnet", {}); }

void open_site(Environment& env) { env.desktop.open_address(settings::site_url); }

void new_script_notice(Environment& env) {
    env.dialogs.owned_message(new_script_text, style::ok_cancel, std::string());
    env.desktop.open_address(settings::chat_link);
}

void check_for_updates(Environment& env) {
    env.desktop.run(env.run_directory + "/UPDATE", {settings::update_list_url()});
}

void contact_author(Environment& env) { env.desktop.open_address(settings::chat_link); }

void mail_author(Environment& env) {
    env.desktop.open_address(std::string("mailto:") + settings::author_email);
}

void service_notice(Dialogs& dialogs) {
    dialogs.message(std::string("此功能属商业服务,请联系....\r\n") + settings::service_contact);
}

}  // namespace orvex::common
