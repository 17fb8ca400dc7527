#include "platform/process_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace orvex::platform {

ProcessManager::ProcessManager(QString program_directory)
    : program_directory_(std::move(program_directory)) {}

ProcessManager::ProcessManager() : ProcessManager(QCoreApplication::applicationDirPath()) {}

QString ProcessManager::resolve(const QString& program) const {
    if (program.contains(QLatin1Char('/'))) return program;
    const QFileInfo beside(QDir(program_directory_).filePath(program));
    if (beside.isFile() && beside.isExecutable()) return beside.filePath();
    return QStandardPaths::findExecutable(program);
}

bool ProcessManager::run(const QString& command_line) {
    QStringList words = QProcess::splitCommand(command_line);
    if (words.isEmpty()) return false;
    const QString program = words.takeFirst();
    return run(program, words);
}

bool ProcessManager::run(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return false;
    const QString path = resolve(program);
    if (path.isEmpty()) return false;
    // The program inherits none of our handles: with our output gone it
    // would otherwise die on its first message.
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) return false;
    last_process_id_ = pid;
    return true;
}

namespace {

// The state letter of /proc/PID/stat; '\0' when the process is gone.
char process_state(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return '\0';
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself hold ") ".
    const qsizetype close = text.lastIndexOf(") ");
    return close < 0 || close + 2 >= text.size() ? '\0' : text[close + 2];
}

bool running(qint64 pid) {
    const char state = process_state(pid);
    return state != '\0' && state != 'Z' && state != 'X';
}

// The path of the process's executable as the kernel resolved it (a
// replaced file reads "PATH (deleted)"); empty when it cannot be read
// (another user's process, a kernel thread).
QString executable_of(const QString& proc_dir) {
    QString exe = QFileInfo(proc_dir + QStringLiteral("/exe")).symLinkTarget();
    if (exe.endsWith(QLatin1String(" (deleted)"))) exe.chop(10);
    return exe;
}

// The names a process answers to: the file name of its executable and the
// name the kernel gave it, which for a script is the script's own file name
// (cut to 15 bytes).
bool answers_to(const QString& proc_dir, const QString& name) {
    const QString exe = executable_of(proc_dir);
    if (!exe.isEmpty() && QFileInfo(exe).fileName().compare(name, Qt::CaseInsensitive) == 0)
        return true;
    QFile comm_file(proc_dir + QStringLiteral("/comm"));
    if (!comm_file.open(QIODevice::ReadOnly)) return false;
    const QString comm = QString::fromUtf8(comm_file.readAll()).trimmed();
    const QByteArray name_bytes = name.toUtf8();
    return !comm.isEmpty() && comm.toUtf8().size() == std::min<qsizetype>(name_bytes.size(), 15) &&
           QString::fromUtf8(name_bytes.left(15)).compare(comm, Qt::CaseInsensitive) == 0;
}

// The first running process for which matches(its /proc folder) holds.
template <typename Matches>
qint64 first_running(Matches matches) {
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == 0 || !running(pid)) continue;
        if (matches(QStringLiteral("/proc/") + entry)) return pid;
    }
    return 0;
}

}  // namespace

qint64 ProcessManager::find_process(const QString& name) {
    if (name.isEmpty()) return 0;
    return first_running([&](const QString& proc_dir) { return answers_to(proc_dir, name); });
}

qint64 ProcessManager::find_program(const QString& path) {
    if (path.isEmpty()) return 0;
    // The kernel names executables by their real path: links resolved.
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) return 0;
    const QString wanted = QDir(folder).filePath(file.fileName());
    return first_running([&](const QString& proc_dir) { return executable_of(proc_dir) == wanted; });
}

namespace {

bool gone_within(qint64 pid, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (!running(pid)) return true;
        QThread::msleep(20);
    }
    return !running(pid);
}

}  // namespace

bool ProcessManager::terminate(qint64 process_id) {
    if (process_id <= 0 || !running(process_id)) return false;
    const auto pid = static_cast<pid_t>(process_id);
    if (::kill(pid, SIGTERM) != 0) return false;
    if (gone_within(process_id, 2000)) return true;
    ::kill(pid, SIGKILL);
    return gone_within(process_id, 2000);
}

}  // namespace orvex::platform
