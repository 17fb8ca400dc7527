#include "shell/gui_desktop.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "runtime/private_file.h"
#include "shell/qr_view.h"

namespace orvex::shell {

bool GuiDesktop::copy_text(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}

namespace {

std::string started_or_why(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    if (QProcess::startDetached(program, arguments, folder)) return {};
    return "系统无法启动程序 " + program.toStdString() + " 。";
}

}  // namespace

std::string GuiDesktop::run(const std::string& program, const std::vector<std::string>& args) {
    QStringList arguments;
    for (const auto& a : args) arguments << QString::fromStdString(a);
    QString path = QString::fromStdString(program);

    // A console program gets a terminal window of its own.
    if (path == "telnet") {
        if (QStandardPaths::findExecutable("telnet").isEmpty())
            return "系统中没有安装 telnet 程序，请先安装它（例如软件包 telnet）。";
        const QString terminal = QStandardPaths::findExecutable("x-terminal-emulator");
        if (terminal.isEmpty())
            return "找不到终端程序（x-terminal-emulator），Telnet 需要在终端窗口中运行。";
        return started_or_why(terminal, QStringList{"-e", "telnet"} + arguments);
    }
    // Windows tools dropped into Tools/ run through wine where it is installed.
    const QFileInfo file(path);
    if (!file.exists()) return "找不到程序文件：" + program + "\r\n请把它放到这个位置后再试。";
    if (path.endsWith(".exe", Qt::CaseInsensitive) && !file.isExecutable()) {
        const QString wine = QStandardPaths::findExecutable("wine");
        if (wine.isEmpty()) return "运行 Windows 程序 " + program + " 需要 wine，但系统中没有安装 wine。";
        arguments.prepend(path);
        path = wine;
    }
    return started_or_why(path, arguments, file.absolutePath());
}

std::string GuiDesktop::open_address(const std::string& address) {
    if (QDesktopServices::openUrl(QUrl(QString::fromStdString(address)))) return {};
    return "没有可以打开这个地址的浏览器或邮件程序。";
}

QString GuiDesktop::start_folder() const {
    return save_folder_ && !save_folder_->isEmpty() && QDir(*save_folder_).exists() ? *save_folder_ : QDir::homePath();
}

void GuiDesktop::remember_folder(const QString& folder) {
    if (save_folder_) *save_folder_ = folder;
}

std::optional<std::string> GuiDesktop::choose_folder(const std::string& caption) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(caption), start_folder());
    if (folder.isEmpty()) return std::nullopt;
    remember_folder(folder);
    return folder.toStdString();
}

std::optional<std::string> GuiDesktop::choose_save_path(const std::string& caption, const std::string& suggested_name) {
    const QString path = QFileDialog::getSaveFileName(
        nullptr, QString::fromStdString(caption), QDir(start_folder()).filePath(QString::fromStdString(suggested_name)),
        "PNG (*.png)");
    if (path.isEmpty()) return std::nullopt;
    remember_folder(QFileInfo(path).absolutePath());
    return path.toStdString();
}

// The picture holds the client's private and preshared keys: owner-only,
// through a temporary file and a rename, never through a link.
bool GuiDesktop::save_qr_png(const std::string& path, const qr::QrCode& code) {
    if (code.size <= 0) return false;
    QByteArray png;
    QBuffer sink(&png);
    if (!sink.open(QIODevice::WriteOnly) || !qr_image(code, 8).save(&sink, "PNG")) return false;
    return !runtime::write_private_file(path, png.toStdString());
}

}  // namespace orvex::shell
