// What happens around showing the main window: the look, the single-instance
// check and the program folder before it; the notice and version from the
// update server, the hand-over to UPDATE and each page's own start-up behind
// it, so that a slow or silent server never holds the window.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

namespace orvex::shell {

class MainWindow;
class SingleInstance;

// The version written with dots read as one number ("1.1.0.4" is 1104).
double version_number(const QByteArray& text);

// The steps before the window shows. True when the window is to be shown;
// false when the program ends here (a second copy). Says so when the
// program folder (or its log folder) is not writable.
bool run_startup(MainWindow& window, SingleInstance& instance);

// What the server's answers decided.
enum class ServerOutcome {
    current,      // the notice is shown and the pages have started
    unreachable,  // "网络故障" was said; the pages stay in their form state
    handed_over,  // UPDATE was started: the program is to end
};

// Reads the notice and the version from the update server without holding
// the caller: the notice goes into the window's notice area, then the
// version decides. `done` runs once, from the event loop, when both reads
// have answered or given up (no byte for `stall_timeout_ms`); never once the
// window is gone.
void check_server(MainWindow& window, std::function<void(ServerOutcome)> done, int stall_timeout_ms = 2000);

inline constexpr const char* read_only_folder_title = "程序文件夹不可写入";
std::string read_only_folder_text(const std::string& folder);

}  // namespace orvex::shell
