#include "shell/gui_desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orvex::shell {

bool GuiDesktop::copy_text(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}

void GuiDesktop::run(const std::string& program, const std::vector<std::string>& args) {
    QStringList arguments;
    for (const auto& a : args) arguments << QString::fromStdString(a);
    QString path = QString::fromStdString(program);

    // A console program gets a terminal window of its own.
    if (path == "telnet") {
        const QString terminal = QStandardPaths::findExecutable("x-terminal-emulator");
        if (!terminal.isEmpty()) QProcess::startDetached(terminal, QStringList{"-e", "telnet"} + arguments);
        return;
    }
    // Windows tools dropped into Tools/ run through wine where it is installed.
    const QFileInfo file(path);
    if (!file.exists()) return;  // a missing program shows nothing
    if (path.endsWith(".exe", Qt::CaseInsensitive) && !file.isExecutable()) {
        const QString wine = QStandardPaths::findExecutable("wine");
        if (wine.isEmpty()) return;
        arguments.prepend(path);
        path = wine;
    }
    QProcess::startDetached(path, arguments, file.absolutePath());
}

void GuiDesktop::open_address(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace orvex::shell
