#include "updater/update_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <iostream>

#include "crypto/signature.h"
#include "runtime/printing_dialogs.h"
#include "platform/http_reader.h"
#include "platform/gui_dialogs.h"
#include "platform/whole_file.h"
#include "updater/update_run.h"
#include "updater/update_window.h"

namespace orvex::updater {

CommandLine read_command_line(const QStringList& arguments) {
    CommandLine line;
    if (arguments.isEmpty()) return line;
    if (arguments.size() == 2 && arguments[0] == QLatin1String("-u")) {
        line.mode = CommandLine::Mode::replace;
        line.file = arguments[1];
        return line;
    }
    line.list_address = arguments[0];
    if (arguments.size() == 2 && arguments[0] == QLatin1String("-d")) {
        line.mode = CommandLine::Mode::delete_then_run;
        line.file = arguments[1];
        return line;
    }
    line.mode = CommandLine::Mode::run;
    line.silent = arguments.size() >= 2 && arguments[1] == QLatin1String("1");
    return line;
}

bool delete_with_retries(const QString& path, int attempts, int pause_ms) {
    for (int i = 0; i < attempts; ++i) {
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return true;
        if (QFile::remove(path)) return true;
        QThread::msleep(static_cast<unsigned long>(pause_ms));
    }
    return false;
}

namespace {

// Names on the command line are taken in the program directory, wherever
// UPDATE was started from.
QString in_directory(const QString& directory, const QString& file) {
    return QDir(directory).absoluteFilePath(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

}  // namespace

void replace_with_own_copy(const QString& file, const QString& program_directory, runtime::Dialogs& dialogs,
                           platform::ProcessManager& processes) {
    const QString target = in_directory(program_directory, file);
    const QString own_path = QCoreApplication::applicationFilePath();
    const QString own_file = QFileInfo(own_path).fileName();
    delete_with_retries(target);  // tried anyway: the copy below decides
    if (!QFile::copy(own_path, target)) {
        dialogs.message(("请手动将 " + own_file + " 文件改名为 " + file).toStdString(), "更新主程序失败!",
                        runtime::style::icon_information);
        return;
    }
    // The copy takes its names from its own directory.
    const QString own_from_copy = QDir(QFileInfo(target).path()).relativeFilePath(own_path);
    if (!processes.run(target, {QStringLiteral("-d"), own_from_copy}))
        dialogs.message(("请手动运行 " + file).toStdString(), "运行主程序失败!", runtime::style::icon_information);
}

std::string update_public_key() {
    const QString named = qEnvironmentVariable("ORVEX_UPDATE_KEY");
    if (named.isEmpty()) return ORVEX_UPDATE_PUBLIC_KEY;
    const platform::FileRead read = platform::read_regular_file(named, 4096);
    const std::string key = read.bytes.trimmed().toStdString();
    return read.problem == platform::ReadProblem::none && crypto::is_public_key(key) ? key : std::string();
}

int run_update_program(const QStringList& arguments) {
    platform::HttpReader http;
    platform::ProcessManager processes;
    const CommandLine line = read_command_line(arguments);
    if (line.mode == CommandLine::Mode::none) return 0;

    const QString program_directory = QCoreApplication::applicationDirPath();
    platform::GuiDialogs boxes;
    boxes.set_stay_on_top(true);
    // As in Orvex: ORVEX_NONINTERACTIVE=1 writes the boxes to stderr and
    // answers them with their default button, for runs nobody watches; so
    // does the unattended mode, which must never wait for a click.
    runtime::PrintingDialogs printed(std::cerr);
    runtime::Dialogs& dialogs = qEnvironmentVariableIntValue("ORVEX_NONINTERACTIVE") == 1 || line.silent
                           ? static_cast<runtime::Dialogs&>(printed)
                           : boxes;
    if (line.mode == CommandLine::Mode::replace) {
        replace_with_own_copy(line.file, program_directory, dialogs, processes);
        return 0;
    }
    if (line.mode == CommandLine::Mode::delete_then_run)
        delete_with_retries(in_directory(program_directory, line.file));

    UpdateWindow window;
    UpdateRun run({program_directory, http, processes, dialogs, window, update_public_key()});
    const RunEnd end = run.run(line.list_address, line.silent);
    return line.silent ? exit_status(end, run) : 0;
}

}  // namespace orvex::updater
