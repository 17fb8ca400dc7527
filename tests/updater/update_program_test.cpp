// The built UPDATE program, copied into a program folder of its own and
// started the way the main program starts it.
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "crypto/signature.h"
#include "text/text.h"
#include "updater/site_builder.h"
#include "updater/update_program.h"
#include "updater_support.h"

using namespace orvex;
using namespace orvex::test;

TEST(UpdateCommandLine, ModesByArgumentCount) {
    using Mode = updater::CommandLine::Mode;
    struct Case {
        QStringList arguments;
        Mode mode;
        QString file, address;
        bool silent;
    };
    const Case cases[] = {
        {{}, Mode::none, "", "", false},
        {{"-u", "Orvex"}, Mode::replace, "Orvex", "", false},
        {{"-d", "UPDATE"}, Mode::delete_then_run, "UPDATE", "-d", false},
        {{"http://h/ros/uplist.txt"}, Mode::run, "", "http://h/ros/uplist.txt", false},
        {{"http://h/ros/uplist.txt", "1"}, Mode::run, "", "http://h/ros/uplist.txt", true},
        {{"http://h/ros/uplist.txt", "0"}, Mode::run, "", "http://h/ros/uplist.txt", false},
        {{"http://h/ros/uplist.txt", "1", "x"}, Mode::run, "", "http://h/ros/uplist.txt", true},
        {{"-u"}, Mode::run, "", "-u", false},
        {{"-u", "a", "b"}, Mode::run, "", "-u", false},
    };
    for (const Case& c : cases) {
        const auto line = updater::read_command_line(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(line.mode, c.mode);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.list_address, c.address);
        EXPECT_EQ(line.silent, c.silent);
    }
}

class UpdateProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(UPDATE_PATH, program + "/UPDATE"));
        elsewhere = root.filePath("elsewhere");
        QDir().mkpath(elsewhere);
    }
    // Runs UPDATE from another working directory and waits for it to end.
    int update(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(elsewhere);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVEX_UPDATE_KEY", key_file);
        env.remove("ORVEX_NONINTERACTIVE");  // a box would wait for a click: an unattended run shows none
        process.setProcessEnvironment(env);
        process.start(program + "/UPDATE", arguments);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    QStringList program_files() const {
        return QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // The site's key pair: the secret key signs, UPDATE reads the .pub file.
    const crypto::SigningKeys keys = crypto::new_signing_keys();
    QTemporaryDir root;
    const QString key_file = [this] {
        write_file(root.filePath("site.pub"), QByteArray::fromStdString(keys.public_key + "\n"));
        return root.filePath("site.pub");
    }();
    const QString program = [this] {
        QDir().mkpath(root.filePath("program"));
        return root.filePath("program");
    }();
    QString elsewhere;
};

TEST_F(UpdateProgramTest, WithoutArgumentsItEndsAtOnce) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(update({}), 0);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(program_files(), QStringList{"UPDATE"});
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(UpdateProgramTest, SilentRunFromAnotherDirectoryUpdatesItsOwnFolder) {
    const QString main = unique_program_name();
    write_file(root.filePath("release/") + main, main_program_script("v2"), true);
    write_file(root.filePath("release/Tools/Winbox.exe"), random_bytes(70000, 2));
    ASSERT_TRUE(updater::build_site(root.filePath("release"), root.filePath("www/ros"), main, keys.secret_key).ok);
    write_file(program + "/" + main, main_program_script("v1"), true);
    LoopbackServer server(root.filePath("www"));
    ASSERT_NE(server.port(), 0);

    EXPECT_EQ(update({server.url("/ros/uplist.txt"), "1"}), 0);
    EXPECT_EQ(read_file(program + "/Tools/Winbox.exe"), read_file(root.filePath("release/Tools/Winbox.exe")));
    EXPECT_TRUE(wait_until([&] { return read_file(program + "/started.txt") == "v2\n"; }));
    const std::string log = text::gbk_to_utf8(read_file(program + "/更新日志.TXT").toStdString());
    EXPECT_EQ(log, "读取更新列表\r\n正在检查 " + main.toStdString() + " <<该文件需要更新!\r\n正在下载 " +
                       main.toStdString() + ".rar\r\n正在检查 Tools/Winbox.exe <<该文件需要更新!\r\n"
                       "正在下载 Tools/Winbox.exe.rar\r\n更新文件 " + main.toStdString() +
                       " 成功!\r\n更新文件 Tools/Winbox.exe 成功!\r\n更新完毕!\r\n");
    EXPECT_TRUE(QDir(elsewhere).isEmpty());  // nothing written where it was started from
}

// Unattended, a failing file ends the run by itself: logged, a status that
// says files failed, and the main program started again as after success.
TEST_F(UpdateProgramTest, UnattendedRunWithAFailingFileEndsByItselfAndRestarts) {
    const QString main = unique_program_name();
    write_file(root.filePath("release/") + main, main_program_script("v2"), true);
    write_file(root.filePath("release/a.dat"), "new\r\n");
    ASSERT_TRUE(updater::build_site(root.filePath("release"), root.filePath("www/ros"), main, keys.secret_key).ok);
    QFile::remove(root.filePath("www/ros/a.dat.rar"));  // this file fails
    write_file(program + "/" + main, main_program_script("v2"), true);
    write_file(program + "/a.dat", "old\r\n");
    LoopbackServer server(root.filePath("www"));
    ASSERT_NE(server.port(), 0);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(update({server.url("/ros/uplist.txt"), "1"}), 1);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(wait_until([&] { return read_file(program + "/started.txt") == "v2\n"; }));
    EXPECT_EQ(read_file(program + "/a.dat"), "old\r\n");
    const std::string log = text::gbk_to_utf8(read_file(program + "/更新日志.TXT").toStdString());
    EXPECT_NE(log.find("下载文件 a.dat.rar 失败!\r\n更新未完成! 1 个文件更新失败,原文件保持不变。\r\n"), std::string::npos) << log;

    // An unsigned list: nothing fetched, and the status says the list was refused.
    QFile::remove(root.filePath("www/ros/uplist.txt.sig"));
    EXPECT_EQ(update({server.url("/ros/uplist.txt"), "1"}), 2);
    EXPECT_NE(text::gbk_to_utf8(read_file(program + "/更新日志.TXT").toStdString()).find("更新列表没有签名"),
              std::string::npos);
}

TEST_F(UpdateProgramTest, ReplaceModeCopiesItselfOverTheFileAndTheCopyDeletesTheOriginal) {
    const QByteArray updater_bytes = read_file(program + "/UPDATE");
    write_file(program + "/UPDATE2", "an older updater");
    EXPECT_EQ(update({"-u", "UPDATE2"}), 0);
    EXPECT_EQ(read_file(program + "/UPDATE2"), updater_bytes);
    EXPECT_TRUE(QFileInfo(program + "/UPDATE2").isExecutable());
    // The copy was started as "UPDATE2 -d UPDATE".
    EXPECT_TRUE(wait_until([&] { return !QFileInfo::exists(program + "/UPDATE"); }, 20000));
    EXPECT_FALSE(QFileInfo::exists(program + "/更新日志.TXT"));
}

TEST_F(UpdateProgramTest, DeleteModeRemovesTheFileInItsOwnFolder) {
    write_file(program + "/victim.exe", "x");
    write_file(elsewhere + "/victim.exe", "not this one");
    EXPECT_EQ(update({"-d", "victim.exe"}), 0);
    EXPECT_FALSE(QFileInfo::exists(program + "/victim.exe"));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/victim.exe"));
    EXPECT_EQ(program_files(), QStringList{"UPDATE"});
}

TEST(DeleteWithRetries, RetriesAPathThatWillNotGoThenGivesUp) {
    QTemporaryDir dir;
    write_file(dir.filePath("busy/inside"), "x");  // a full directory is never removed as a file
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(updater::delete_with_retries(dir.filePath("busy"), 3, 100));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("busy/inside")));
    write_file(dir.filePath("plain"), "x");
    EXPECT_TRUE(updater::delete_with_retries(dir.filePath("plain")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plain")));
    EXPECT_TRUE(updater::delete_with_retries(dir.filePath("never-there")));
}
