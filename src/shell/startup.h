// What happens between building the main window and showing it: the notice
// and version from the update server, the hand-over to UPDATE, the look,
// the single-instance check and a few initial control states.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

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
bool run_startup(MainWindow& window, SingleInstance& instance, const HttpRead& read);

}  // namespace orvex::shell
