// What happens between building the main window and showing it: the notice
// and version from the update server, the hand-over to UPDATE, the look,
// the single-instance check and each page's own start-up.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

namespace orvex::shell {

class MainWindow;
class SingleInstance;

// Reads an address; empty when nothing could be read.
using HttpRead = std::function<QByteArray(const QString& address)>;

// The loopback-friendly default: a bounded wait so a silent server cannot
// hold the start for long.
HttpRead bounded_http_read(int stall_timeout_ms = 2000);

// The version written with dots read as one number ("1.1.0.4" is 1104).
double version_number(const QByteArray& text);

// Runs the start-up sequence. True when the window is to be shown; false
// when the program ends here (handed over to UPDATE, or a second copy).
// Before a window is shown, says so when the program folder (or its log
// folder) is not writable.
bool run_startup(MainWindow& window, SingleInstance& instance, const HttpRead& read);

inline constexpr const char* read_only_folder_title = "程序文件夹不可写入";
std::string read_only_folder_text(const std::string& folder);

}  // namespace orvex::shell
