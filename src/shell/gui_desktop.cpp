#include "shell/gui_desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "shell/qr_view.h"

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

std::optional<std::string> GuiDesktop::choose_folder(const std::string& caption) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(caption), QDir::homePath());
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

std::optional<std::string> GuiDesktop::choose_save_path(const std::string& caption, const std::string& suggested_name) {
    const QString path = QFileDialog::getSaveFileName(
        nullptr, QString::fromStdString(caption), QDir::home().filePath(QString::fromStdString(suggested_name)),
        "PNG (*.png)");
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

bool GuiDesktop::save_qr_png(const std::string& path, const qr::QrCode& code) {
    return code.size > 0 && qr_image(code, 8).save(QString::fromStdString(path), "PNG");
}

}  // namespace orvex::shell
