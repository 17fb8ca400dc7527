// The actions every page offers beside its output box, and the help menu's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_model.h"

namespace orvex::common {

inline constexpr const char* copy_done_title = "恭喜!";
inline constexpr const char* copy_done_text =
    "复制成功!\r\n\r\n使用方法:\r\n\r\n方法一:请打开winbox下的New Terminal右键选择paste粘贴后回车!  (推荐使用)\r\n\r\n"
    "方法二:请打开winbox后进入System后选择Scripts,点击号,将刚才复制的脚本粘贴到Source里面后确定.\r\n"
    "回到Scripts窗口后选中您刚才添加的脚本后点击Run Script运行你所选择的脚本，操作完毕！\r\n\r\n"
    "方法三:使用超级终端或telnet连接路由器后指复制的脚本粘贴运行即可！（注：路由器需开启相应端口，否则将无法连接！）";
inline constexpr const char* copy_failed_title = "失败";
inline constexpr const char* copy_failed_text = "复制失败!\r\n\r\n请检查你的程序是否玩整！";
inline constexpr const char* nothing_to_copy_text = "输出框中没有脚本，没有可复制的内容。\r\n\r\n请先填写参数并点击生成按钮。";
inline constexpr const char* not_started_title = "无法启动";
inline constexpr const char* new_script_text =
    "如果您有新脚本发布请联系作者\r\n\r\n可以通过作者邮箱或者QQ联系\r\n\r\n欢迎来稿!";

// What the check of an output box says. The box knows the families of the
// button that wrote it; a script pasted or edited by hand has none and is
// checked as 7.X. The page's field findings come first: a page with a red
// field never passes, whatever its script.
struct CheckOutcome {
    std::string text;
    bool passed = false;
};
CheckOutcome check_outcome(std::string_view script, std::optional<gen::Families> written_for,
                           const std::vector<std::string>& field_findings);
// "字段: 内网IP 不是有效的IP地址(如 192.168.0.1)", one per field that shows red.
std::vector<std::string> field_findings(const PageState& state);
// A checker's problem line in the window's language.
std::string problem_text_zh(const std::string& line);

void copy_script(PageContext& context);  // an empty box leaves the clipboard alone
// Checks the output box against the newest RouterOS 7 tree and says what it found.
void check_script(PageContext& context);
inline constexpr int shown_problems = 20;  // listed in the box; the rest are counted
void start_winbox(Environment& env);
void start_terminal(Environment& env);
void start_telnet(Environment& env);
void open_site(Environment& env);

// Start a program or open an address; when that fails, a box says what
// could not start and why. True when it started.
bool run_program(Environment& env, const std::string& what, const std::string& program,
                 const std::vector<std::string>& args = {});
bool open_address(Environment& env, const std::string& address);

void new_script_notice(Environment& env);  // notice, then the chat link when the user agrees
void check_for_updates(Environment& env);  // starts UPDATE; Orvex keeps running
void contact_author(Environment& env);
void mail_author(Environment& env);

// Standard message box with the commercial-service notice of the multi-line pages.
void service_notice(Dialogs& dialogs);

}  // namespace orvex::common
