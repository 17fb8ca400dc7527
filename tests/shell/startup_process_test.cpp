// Start-up of the real Orvex program, as separate processes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "program_facts.h"
#include "shell/fatal_error.h"
#include "support/files.h"
#include "support/loopback_server.h"

using namespace orvex;

namespace {

// A program folder of its own: a copy of Orvex, a recording stub UPDATE and
// a private runtime directory for the single-instance marker.
struct ProgramFolder {
    QTemporaryDir dir, runtime;
    std::unique_ptr<test::LoopbackServer> server;

    explicit ProgramFolder(const QByteArray& version) {
        QFile::copy(ORVEX_APP_PATH, dir.path() + "/Orvex");
        QFile::setPermissions(dir.path() + "/Orvex", QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
        test::write_file(dir.path() + "/UPDATE", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/update-args.txt\"\n", true);
        test::write_file(dir.path() + "/site/ros/ver.txt", version);
        test::write_file(dir.path() + "/site/ros/rosgd.txt", "notice");
        server = std::make_unique<test::LoopbackServer>(dir.path() + "/site");
        QFile::setPermissions(runtime.path(), QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }

    // `changes` are set in the program's environment after the folder's own.
    void start(QProcess& p, const std::vector<std::pair<QString, QString>>& changes = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORVEX_NONINTERACTIVE", "1");
        env.insert("ORVEX_UPDATE_SERVER", server->url(""));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        for (const auto& [name, value] : changes) env.insert(name, value);
        p.setProcessEnvironment(env);
        p.start(dir.path() + "/Orvex", {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // True once a copy holds the single-instance marker.
    bool running_copy() const { return QFile::exists(runtime.path()) && !QDir(runtime.path()).isEmpty(); }
};

// Whether a running copy holds the single-instance marker (a lock on it).
bool marker_held(const ProgramFolder& folder) {
    for (const QFileInfo& file : QDir(folder.runtime.path()).entryInfoList(QDir::Files)) {
        const int fd = ::open(QFile::encodeName(file.filePath()).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        if (held) return true;
    }
    return false;
}

// Waits until the program is up: started, past start-up, marker held.
void wait_until_up(const ProgramFolder& folder, QProcess& p) {
    ASSERT_TRUE(test::wait_until([&] { return folder.running_copy() || p.state() == QProcess::NotRunning; }, 20000));
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    QThread::msleep(300);  // the window is shown right after the marker is taken
}

}  // namespace

// The window shows first; the version then hands over to UPDATE and the program ends.
TEST(StartupProcess, NewerVersionHandsOverToUpdateAndEnds) {
    ProgramFolder folder("1.1.0.4\r\n");
    QProcess orvex;
    folder.start(orvex);
    ASSERT_TRUE(orvex.waitForFinished(20000));
    EXPECT_EQ(orvex.exitCode(), 0);
    EXPECT_TRUE(orvex.readAllStandardError().contains("[有可用更新] 本软件已经有更新"));
    ASSERT_TRUE(test::wait_until([&] { return QFile::exists(folder.dir.path() + "/update-args.txt"); }));
    EXPECT_EQ(test::read_file(folder.dir.path() + "/update-args.txt").trimmed(),
              folder.server->url("/ros/uplist.txt").toUtf8());
    EXPECT_FALSE(marker_held(folder));  // the program ended and let its marker go
}

// A server that accepts and never answers: the window is up (the instance
// marker is taken right before it shows, the server asked right after)
// before the wait for the server ends in "网络故障", and stays up after it.
TEST(StartupProcess, ASilentServerNeverHoldsTheWindow) {
    ProgramFolder folder("1.1.0.3");
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QProcess orvex;
    folder.start(orvex, {{"ORVEX_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())}});
    QByteArray said;
    ASSERT_TRUE(test::wait_until([&] { return folder.running_copy() || orvex.state() == QProcess::NotRunning; }, 20000));
    said += orvex.readAllStandardError();
    ASSERT_EQ(orvex.state(), QProcess::Running) << said.toStdString();
    EXPECT_FALSE(said.contains("网络故障"));
    ASSERT_TRUE(test::wait_until([&] {
        said += orvex.readAllStandardError();
        return said.contains("[网络故障]") || orvex.state() == QProcess::NotRunning;
    }, 20000)) << said.toStdString();
    EXPECT_EQ(orvex.state(), QProcess::Running);  // the window stays, in its form state
    orvex.terminate();
    orvex.waitForFinished(5000);
}

TEST(StartupProcess, SecondCopyIsRefusedWhileTheFirstRuns) {
    ProgramFolder folder("1.1.0.3");
    QProcess first, second;
    folder.start(first);
    wait_until_up(folder, first);
    folder.start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(said.contains(QString::fromStdString("[" + std::string(program_facts::maker_title) + "] “" +
                                                     program_facts::window_caption() + "”已经在运行中，请不要重复运行！")))
        << said.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(5000);
}

TEST(StartupProcess, AFatalSignalEndsTheProgramWithTheErrorBox) {
    ProgramFolder folder("1.1.0.3");
    QProcess orvex;
    folder.start(orvex);
    wait_until_up(folder, orvex);
    ::kill(static_cast<pid_t>(orvex.processId()), SIGSEGV);
    ASSERT_TRUE(orvex.waitForFinished(10000));
    EXPECT_NE(orvex.exitCode(), 0);
    QString expected = QString::fromStdString("[严重错误！！] " + shell::fatal_error_text(SIGSEGV));
    expected.replace("\r\n", "\n");
    EXPECT_TRUE(QString::fromUtf8(orvex.readAllStandardError()).contains(expected));
}
