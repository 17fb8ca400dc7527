// Whole update runs against a site made by the builder and served on
// 127.0.0.1, with real files in a program folder and a fake main program.
#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <deque>
#include <unistd.h>
#include <memory>

#include "crypto/signature.h"
#include "platform/digest.h"
#include "support/recording.h"
#include "text/text.h"
#include "updater/rar_writer.h"
#include "updater/site_builder.h"
#include "updater/update_run.h"
#include "updater_support.h"
#include "support/widget_lookup.h"

using namespace orvex;
using namespace orvex::test;
using updater::RunEnd;

namespace {

QString checked_complete(const QString& name) { return "正在检查 " + name + " 该文件完整!\r\n"; }
QString needs_update(const QString& name) { return "正在检查 " + name + " <<该文件需要更新!\r\n"; }
QString updated(const QString& name) {
    return needs_update(name) + "正在下载 " + name + ".rar\r\n更新文件 " + name + " 成功!\r\n";
}
QString download_failed(const QString& name) {
    return needs_update(name) + "正在下载 " + name + ".rar\r\n下载文件 " + name + ".rar 失败!\r\n";
}
QString install_failed(const QString& name) {
    return needs_update(name) + "正在下载 " + name + ".rar\r\n更新文件 " + name + " 失败!\r\n";
}
const QString read_list = "读取更新列表\r\n";

// Files are fetched and checked first and installed once all have arrived:
// the log's success lines come after every check, before the last line.
QString installs_last(const QString& log) {
    QStringList lines = log.split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the final line end
    QStringList installed;
    for (qsizetype i = 0; i < lines.size();) {
        if (lines[i].startsWith(QStringLiteral("更新文件 ")) && lines[i].endsWith(QStringLiteral(" 成功!")))
            installed << lines.takeAt(i);
        else
            ++i;
    }
    const QString last = lines.takeLast();
    return (lines + installed + QStringList{last}).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
const QString finished = "更新完毕!\r\n";
const QString list_unread = "读取更新列表失败,没有文件被更新!\r\n";
QString unfinished(int failed) { return QStringLiteral("更新未完成! %1 个文件更新失败,原文件保持不变。\r\n").arg(failed); }

// The box that ends a run in which files failed.
void expect_failure_box(const std::vector<MessageBox>& shown, int failed) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "更新未完成!");
    EXPECT_EQ(shown[0].text, std::to_string(failed) + " 个文件更新失败,原文件保持不变。\r\n详情请看程序文件夹中的更新日志.TXT。");
    EXPECT_EQ(shown[0].style, style::icon_warning);
}

void expect_list_failure_box(const std::vector<MessageBox>& shown) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "更新失败!");
    EXPECT_EQ(shown[0].text, "无法读取更新列表,没有文件被更新。\r\n请检查网络连接后再运行更新程序。");
    EXPECT_EQ(shown[0].style, style::icon_warning);
}

struct Outcome {
    RunEnd end{};
    QString log;
    int progress = 0;
    bool visible_after = true;
    QString file_label;
    std::vector<MessageBox> shown;
};

}  // namespace

class UpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(release + "/" + main, main_program_script("v2"), true);
        write_file(release + "/Tools/Winbox.exe", winbox);
        write_file(release + "/a.dat", new_data);
        const auto site = updater::build_site(release, root.filePath("www/ros"), main, keys.secret_key);
        ASSERT_TRUE(site.ok) << site.error.toStdString();
        QDir().mkpath(program);
        server = std::make_unique<LoopbackServer>(root.filePath("www"));
        ASSERT_NE(server->port(), 0);
        faulty = std::make_unique<MisbehavingServer>(root.filePath("www"));
        ASSERT_NE(faulty->serverPort(), 0);
    }

    void install_old_version(const QByteArray& main_program = main_program_script("v1")) {
        write_file(program + "/" + main, main_program, true);
        write_file(program + "/a.dat", old_data);
    }
    void install_current_version() {
        write_file(program + "/" + main, read_file(release + "/" + main), true);
        write_file(program + "/Tools/Winbox.exe", winbox);
        write_file(program + "/a.dat", new_data);
    }
    QString list_address() const { return server->url("/ros/uplist.txt"); }
    QString site_file(const QString& name) const { return root.filePath("www/ros/" + name); }

    // The list's lines (UTF-8) handed to edit, written back as GBK.
    void edit_list(const std::function<void(std::vector<std::string>&)>& edit) {
        auto lines = text::split(text::gbk_to_utf8(read_file(site_file("uplist.txt")).toStdString()), "\r\n");
        edit(lines);
        std::string body;
        for (const auto& line : lines) body += line + "\r\n";
        write_file(site_file("uplist.txt"), QByteArray::fromStdString(text::utf8_to_gbk(body)));
        sign_list(keys.secret_key);
    }
    // The list as it is now, signed with that key.
    void sign_list(const std::string& secret_key) {
        const std::string list = read_file(site_file("uplist.txt")).toStdString();
        write_file(site_file("uplist.txt.sig"), QByteArray::fromStdString(*crypto::sign(secret_key, list) + "\n"));
    }

    Outcome run(const QString& address, bool silent = true, std::deque<int> answers = {}) {
        platform::HttpReader http;
        http.set_stall_timeout_ms(1500);
        platform::ProcessManager processes(program);
        RecordingDialogs dialogs;
        dialogs.answers = std::move(answers);
        updater::UpdateWindow window;
        updater::RunParts parts{program, http, processes, dialogs, window, keys.public_key};
        if (deadline_ms > 0) parts.deadline_ms = deadline_ms;
        updater::UpdateRun update(parts);
        Outcome o;
        o.end = update.run(address, silent);
        o.log = window.log_text();
        o.progress = window.progress_width();
        o.visible_after = window.isVisible();
        o.file_label = orvex::test::named_child<QLabel>(window, "标签_文件名")->text();
        o.shown = dialogs.shown;
        return o;
    }

    QString log_file() const {
        return QString::fromStdString(text::gbk_to_utf8(read_file(program + "/更新日志.TXT").toStdString()));
    }
    bool started_as(const char* version) {
        return wait_until([&] { return read_file(program + "/started.txt") == QByteArray(version) + "\n"; });
    }
    bool nothing_started() {
        QThread::msleep(300);
        return !QFileInfo::exists(program + "/started.txt");
    }
    void expect_old_version_untouched() {
        EXPECT_EQ(read_file(program + "/a.dat"), old_data);
        EXPECT_EQ(read_file(program + "/" + main), main_program_script("v1"));
        EXPECT_FALSE(QFileInfo::exists(program + "/Tools/Winbox.exe"));
    }

    const crypto::SigningKeys keys = crypto::new_signing_keys();
    int deadline_ms = 0;  // 0: the run's own deadline
    QTemporaryDir root;
    const QString main = unique_program_name();
    const QString release = root.filePath("release");
    const QString program = root.filePath("program");
    const QByteArray new_data = "new data\r\n";
    const QByteArray old_data = "old data, a bit longer\r\n";
    const QByteArray winbox = random_bytes(150000, 1);
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<MisbehavingServer> faulty;
};

TEST_F(UpdateRunTest, EveryFileCompleteLogsEachCheckAndStartsNothing) {
    install_current_version();
    const Outcome o = run(list_address());
    EXPECT_EQ(o.end, RunEnd::up_to_date);
    const QString expected =
        read_list + checked_complete(main) + checked_complete("Tools/Winbox.exe") + checked_complete("a.dat") + finished;
    EXPECT_EQ(o.log, expected);
    EXPECT_EQ(log_file(), expected);  // GBK, CR LF, in the program folder
    EXPECT_EQ(o.progress, 310);
    EXPECT_EQ(o.file_label, "(3/3) a.dat");
    EXPECT_FALSE(o.visible_after);
    EXPECT_TRUE(o.shown.empty());
    EXPECT_TRUE(nothing_started());
}

TEST_F(UpdateRunTest, OutdatedAndMissingFilesAreReplacedAndTheMainProgramStartedAgain) {
    install_old_version();
    const Outcome o = run(list_address());
    EXPECT_EQ(o.end, RunEnd::restarted);
    EXPECT_EQ(o.log, installs_last(read_list + updated(main) + updated("Tools/Winbox.exe") + updated("a.dat") + finished));
    EXPECT_EQ(log_file(), o.log);
    EXPECT_EQ(read_file(program + "/a.dat"), new_data);
    EXPECT_EQ(read_file(program + "/Tools/Winbox.exe"), winbox);
    EXPECT_TRUE(QFileInfo(program + "/" + main).isExecutable());
    EXPECT_TRUE(started_as("v2"));  // the replaced program, not the old one
    EXPECT_FALSE(QFileInfo::exists(program + "/" + updater::staging_folder));
    EXPECT_TRUE(server->requests().contains("GET /ros/Tools/Winbox.exe.rar HTTP/1.1\" 200"));

    // A second run finds everything complete.
    QFile::remove(program + "/started.txt");
    EXPECT_EQ(run(list_address()).end, RunEnd::up_to_date);
    EXPECT_TRUE(nothing_started());
}

TEST_F(UpdateRunTest, AnUpperCaseDigestIsFetchedOnEveryRun) {
    install_current_version();
    edit_list([](auto& lines) {
        auto fields = text::split(lines[2], ",");
        for (char& c : fields[1]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lines[2] = fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3];
    });
    for (int round = 0; round < 2; ++round) {
        const Outcome o = run(list_address());
        EXPECT_EQ(o.log, installs_last(read_list + checked_complete(main) + checked_complete("Tools/Winbox.exe") + updated("a.dat") +
                             finished));
        EXPECT_EQ(o.end, RunEnd::restarted);
        EXPECT_EQ(read_file(program + "/a.dat"), new_data);
    }
}

TEST_F(UpdateRunTest, AFailedDownloadKeepsTheOldFileAndTheRunGoesOn) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> spoil;
    };
    const Case cases[] = {
        {"an HTML error page with status 200",
         [](const QString& archive) {
             write_file(archive, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html>busy</html>");
         }},
        {"404", [](const QString& archive) { QFile::remove(archive); }},
        {"an empty body", [](const QString& archive) { write_file(archive, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray good = read_file(site_file("a.dat.rar"));
        c.spoil(site_file("a.dat.rar"));
        install_old_version();
        QFile::remove(program + "/Tools/Winbox.exe");
        const Outcome o = run(list_address());
        EXPECT_EQ(o.log, installs_last(read_list + updated(main) + updated("Tools/Winbox.exe") + download_failed("a.dat") + unfinished(1)));
        EXPECT_EQ(log_file(), o.log);
        expect_failure_box(o.shown, 1);
        EXPECT_EQ(read_file(program + "/a.dat"), old_data);
        EXPECT_EQ(o.end, RunEnd::restarted);  // the main program is started all the same
        EXPECT_FALSE(QFileInfo::exists(program + "/a.dat.rar"));
        write_file(site_file("a.dat.rar"), good);
    }
}

TEST_F(UpdateRunTest, ABrokenOrWrongArchiveNeverReplacesTheOldFile) {
    struct Case {
        const char* what;
        std::function<QByteArray(const QByteArray&)> spoil;
    };
    const QString other = root.filePath("other.dat");
    write_file(other, "something else entirely");
    const Case cases[] = {
        {"cut in half", [](const QByteArray& a) { return a.left(a.size() / 2); }},
        {"cut before its end block", [](const QByteArray& a) { return a.left(a.size() - 9); }},
        {"one byte of data changed",
         [](const QByteArray& a) {
             QByteArray b = a;
             b[b.size() - 7 - 4] = static_cast<char>(b[b.size() - 7 - 4] ^ 0x20);
             return b;
         }},
        {"a sound archive of other content",
         [&](const QByteArray&) {
             updater::write_stored_rar(other, "a.dat", root.filePath("wrong.rar"));
             return read_file(root.filePath("wrong.rar"));
         }},
        {"not an archive at all", [](const QByteArray&) { return QByteArray("plain text, no archive"); }},
    };
    const QByteArray good = read_file(site_file("a.dat.rar"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(site_file("a.dat.rar"), c.spoil(good));
        install_current_version();
        write_file(program + "/a.dat", old_data);
        const Outcome o = run(list_address());
        EXPECT_EQ(o.log, read_list + checked_complete(main) + checked_complete("Tools/Winbox.exe") +
                             install_failed("a.dat") + unfinished(1));
        expect_failure_box(o.shown, 1);
        EXPECT_EQ(read_file(program + "/a.dat"), old_data);
        EXPECT_FALSE(QFileInfo::exists(program + "/" + updater::staging_folder));
    }
}

TEST_F(UpdateRunTest, AListThatCannotBeReadIsToldAndChangesNothing) {
    write_file(root.filePath("www/empty/uplist.txt"), "");
    write_file(root.filePath("www/html/uplist.txt"), "\r\n<!DOCTYPE html>\r\n<html>maintenance</html>\r\n");
    const QString list = "/ros/uplist.txt";
    struct Case {
        const char* what;
        QString address;
        std::optional<MisbehavingServer::Fault> fault;
    };
    const Case cases[] = {
        {"no server", QStringLiteral("http://127.0.0.1:%1/ros/uplist.txt").arg(closed_port()), {}},
        {"404 with an error page", server->url("/nothere/uplist.txt"), {}},
        {"an empty body", server->url("/empty/uplist.txt"), {}},
        {"an HTML page with status 200", server->url("/html/uplist.txt"), {}},
        {"cut midway", faulty->url(list), MisbehavingServer::Fault::cut},
        {"stalled midway", faulty->url(list), MisbehavingServer::Fault::stall},
        {"an error page with status 200", faulty->url(list), MisbehavingServer::Fault::html_200},
        {"a terabyte announced", faulty->url(list), MisbehavingServer::Fault::huge_length},
    };
    install_old_version();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faulty->clear_faults();
        if (c.fault) faulty->set_fault(list, *c.fault);
        QFile::remove(program + "/更新日志.TXT");
        const Outcome o = run(c.address, false);
        EXPECT_EQ(o.end, RunEnd::list_failed);
        EXPECT_EQ(o.log, read_list + list_unread);
        EXPECT_EQ(log_file(), o.log);
        expect_list_failure_box(o.shown);
        EXPECT_FALSE(o.visible_after);
        expect_old_version_untouched();
    }
    EXPECT_TRUE(nothing_started());  // no list names the main program, and none is shipped here
}

TEST_F(UpdateRunTest, WithoutAListTheShippedMainProgramIsStartedUnlessItRuns) {
    write_file(program + "/" + updater::shipped_main_program, main_program_script("shipped"), true);
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/ros/uplist.txt").arg(closed_port());
    EXPECT_EQ(run(unreachable).end, RunEnd::list_failed);
    EXPECT_TRUE(started_as("shipped"));
}

TEST_F(UpdateRunTest, DeleteModeReadsNoListAndSaysNothing) {
    install_old_version();
    const Outcome o = run("-d", false);
    EXPECT_EQ(o.end, RunEnd::nothing_read);
    EXPECT_EQ(o.log, read_list);
    EXPECT_EQ(o.file_label, "uplist.txt");
    EXPECT_FALSE(o.visible_after);
    EXPECT_TRUE(o.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(program + "/更新日志.TXT"));
    expect_old_version_untouched();
    EXPECT_TRUE(nothing_started());
}

TEST_F(UpdateRunTest, AMisbehavingServerFailsTheArchiveAndTheRunSaysSo) {
    struct Case {
        const char* what;
        MisbehavingServer::Fault fault;
    };
    const Case cases[] = {
        {"cut midway", MisbehavingServer::Fault::cut},
        {"stalled midway", MisbehavingServer::Fault::stall},
        {"an error page with status 200", MisbehavingServer::Fault::html_200},
        {"404", MisbehavingServer::Fault::not_found},
        {"a terabyte announced", MisbehavingServer::Fault::huge_length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faulty->clear_faults();
        faulty->set_fault("/ros/Tools/Winbox.exe.rar", c.fault);
        install_old_version();
        QFile::remove(program + "/started.txt");
        const Outcome o = run(faulty->url("/ros/uplist.txt"));
        EXPECT_EQ(o.log, installs_last(read_list + updated(main) + download_failed("Tools/Winbox.exe") + updated("a.dat") + unfinished(1)));
        EXPECT_EQ(log_file(), o.log);
        expect_failure_box(o.shown, 1);
        EXPECT_EQ(o.end, RunEnd::restarted);
        EXPECT_TRUE(started_as("v2"));
        EXPECT_EQ(read_file(program + "/a.dat"), new_data);
        EXPECT_FALSE(QFileInfo::exists(program + "/Tools"));  // no empty folder left behind
        EXPECT_FALSE(QFileInfo::exists(program + "/" + updater::staging_folder));
    }
}

TEST_F(UpdateRunTest, ADigestThatMatchesNoArchiveFailsEveryFile) {
    edit_list([](auto& lines) {
        for (auto& line : lines) {
            auto fields = text::split(line, ",");
            fields[1] = std::string(32, '0');
            line = fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3];
        }
    });
    install_old_version();
    const Outcome o = run(list_address());
    EXPECT_EQ(o.log, read_list + install_failed(main) + install_failed("Tools/Winbox.exe") + install_failed("a.dat") +
                         unfinished(3));
    expect_failure_box(o.shown, 3);
    expect_old_version_untouched();
    EXPECT_FALSE(QFileInfo::exists(program + "/Tools"));
    EXPECT_TRUE(started_as("v1"));  // the old program, still in place
}

TEST_F(UpdateRunTest, LinesEndingInLineFeedAloneAreReadAlike) {
    QByteArray list = read_file(site_file("uplist.txt"));
    list.replace("\r\n", "\n");
    write_file(site_file("uplist.txt"), list);
    sign_list(keys.secret_key);
    install_old_version();
    const Outcome o = run(list_address());
    EXPECT_EQ(o.log, installs_last(read_list + updated(main) + updated("Tools/Winbox.exe") + updated("a.dat") + finished));
    EXPECT_TRUE(o.shown.empty());
    EXPECT_TRUE(started_as("v2"));
}

TEST_F(UpdateRunTest, WithoutAMainProgramLineFilesAreUpdatedAndTheRestartFailureShown) {
    edit_list([](auto& lines) { lines[0].back() = '0'; });
    install_old_version();
    const Outcome o = run(list_address());
    EXPECT_EQ(o.end, RunEnd::restart_failed);
    EXPECT_EQ(read_file(program + "/a.dat"), new_data);
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_EQ(o.shown[0].text, "运行主程序失败,请手动运行[]");
    EXPECT_EQ(o.shown[0].title, "更新主程序!");
    EXPECT_EQ(o.shown[0].style, style::icon_information);
    EXPECT_TRUE(nothing_started());
}

TEST_F(UpdateRunTest, ShortAndEmptyLinesAreSkippedButCounted) {
    edit_list([&](auto& lines) {
        lines.insert(lines.begin(), "");
        lines.insert(lines.begin() + 1, "notes,only two");
        lines.push_back(main.toStdString() + ",0123,1");  // three fields: no entry, no main program
    });
    install_old_version();
    const Outcome o = run(list_address());
    EXPECT_EQ(o.log, installs_last(read_list + updated(main) + updated("Tools/Winbox.exe") + updated("a.dat") + finished));
    EXPECT_EQ(o.file_label, "(5/6) a.dat");
    EXPECT_EQ(o.progress, 310);
    EXPECT_TRUE(started_as("v2"));
}

TEST_F(UpdateRunTest, ARunningMainProgramIsClosedOnlyWhenAllowed) {
    struct Case {
        const char* what;
        bool silent;
        std::deque<int> answers;
        bool asked, closed;
    };
    const Case cases[] = {
        {"answered No", false, {answer::no}, true, false},
        {"answered Yes", false, {answer::yes}, true, true},
        {"silent", true, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(program + "/started.txt");
        QFile::remove(program + "/更新日志.TXT");
        install_old_version(read_file("/bin/sleep"));
        QFile::remove(program + "/Tools/Winbox.exe");
        QProcess running;
        running.start(program + "/" + main, {"30"});
        ASSERT_TRUE(running.waitForStarted());
        ASSERT_TRUE(wait_until([&] { return platform::ProcessManager::find_program(program + "/" + main) != 0; }));

        const Outcome o = run(list_address(), c.silent, c.answers);
        if (c.asked) {
            ASSERT_EQ(o.shown.size(), 1u);
            EXPECT_EQ(o.shown[0].text, "有文件需要更新,是否现在更新?\r\n提示:更新文件时将关闭主程序!");
            EXPECT_EQ(o.shown[0].title, "是否现在更新");
            EXPECT_EQ(o.shown[0].style, style::yes_no | style::icon_information);
        } else {
            EXPECT_TRUE(o.shown.empty());
        }
        if (c.closed) {
            EXPECT_TRUE(wait_until([&] { return running.state() == QProcess::NotRunning; }));
            EXPECT_EQ(o.end, RunEnd::restarted);
            EXPECT_EQ(read_file(program + "/a.dat"), new_data);
            EXPECT_TRUE(started_as("v2"));
        } else {
            EXPECT_EQ(o.end, RunEnd::declined);
            // Asked once every outdated file had arrived and been checked.
            EXPECT_EQ(o.log, read_list + needs_update(main) + "正在下载 " + main + ".rar\r\n" +
                                 needs_update("Tools/Winbox.exe") + "正在下载 Tools/Winbox.exe.rar\r\n" +
                                 needs_update("a.dat") + "正在下载 a.dat.rar\r\n");
            EXPECT_FALSE(QFileInfo::exists(program + "/" + updater::staging_folder));
            EXPECT_EQ(running.state(), QProcess::Running);
            EXPECT_EQ(read_file(program + "/a.dat"), old_data);
            EXPECT_EQ(read_file(program + "/" + main), read_file("/bin/sleep"));
            EXPECT_FALSE(QFileInfo::exists(program + "/更新日志.TXT"));
            EXPECT_TRUE(nothing_started());
        }
        running.kill();
        running.waitForFinished();
    }
}

TEST_F(UpdateRunTest, AProgramOfTheSameNameElsewhereIsNeitherAskedAboutNorEnded) {
    QTemporaryDir elsewhere;
    for (const QString& name : {main, main.toUpper()}) {
        SCOPED_TRACE(name.toStdString());
        QFile::copy("/bin/sleep", elsewhere.filePath(name));
        QProcess other;
        other.start(elsewhere.filePath(name), {"30"});
        ASSERT_TRUE(other.waitForStarted());
        install_old_version();
        QFile::remove(program + "/started.txt");
        const Outcome o = run(list_address(), false, {answer::no});
        EXPECT_TRUE(o.shown.empty());  // no question: it is not our copy
        EXPECT_EQ(o.end, RunEnd::restarted);
        QThread::msleep(300);
        EXPECT_EQ(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished();
    }
}

TEST_F(UpdateRunTest, LinksInTheProgramFolderAreNeverWrittenThrough) {
    QTemporaryDir outside;
    const QByteArray kept = "kept outside";
    write_file(outside.filePath("keep.txt"), kept);
    struct Case {
        const char* what;
        QString link;
        bool file_fails;  // the listed file itself cannot be updated
    };
    const Case cases[] = {
        {"the staging folder", program + "/" + updater::staging_folder, false},
        {"a listed sub-folder", program + "/Tools", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install_old_version();
        QDir(program + "/Tools").removeRecursively();
        QFile::remove(program + "/" + updater::staging_folder);
        ASSERT_TRUE(QFile::link(outside.path(), c.link));
        const Outcome o = run(list_address());
        EXPECT_EQ(read_file(outside.filePath("keep.txt")), kept);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"keep.txt"});
        if (c.file_fails) {
            EXPECT_EQ(o.log, installs_last(read_list + updated(main) + needs_update("Tools/Winbox.exe") + "正在下载 Tools/Winbox.exe.rar\r\n" +
                                 "更新文件 Tools/Winbox.exe 失败!\r\n" + updated("a.dat") + unfinished(1)));
            expect_failure_box(o.shown, 1);
            EXPECT_TRUE(QFileInfo(c.link).isSymLink());
        } else {
            EXPECT_EQ(o.log, installs_last(read_list + updated(main) + updated("Tools/Winbox.exe") + updated("a.dat") + finished));
            EXPECT_FALSE(QFileInfo(c.link).exists() || QFileInfo(c.link).isSymLink());
        }
        QFile::remove(c.link);
    }
}

// The program folder on a small tmpfs: a download that does not fit fails
// alone, and a log that does not fit leaves the previous log as it was.
TEST_F(UpdateRunTest, AFullDiskFailsTheFileThatDoesNotFitAndKeepsTheOldLog) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a full disk needs root (a small tmpfs)";
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=128k", "tmpfs", program}) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute("umount", {at}); }
    } unmount{program};
    install_old_version();
    const Outcome first = run(list_address());
    EXPECT_EQ(first.log,
              installs_last(read_list + updated(main) + download_failed("Tools/Winbox.exe") + updated("a.dat") +
                            unfinished(1)));
    expect_failure_box(first.shown, 1);
    EXPECT_EQ(log_file(), first.log);
    EXPECT_EQ(read_file(program + "/a.dat"), new_data);
    EXPECT_FALSE(QFileInfo::exists(program + "/Tools"));
    EXPECT_FALSE(QFileInfo::exists(program + "/" + updater::staging_folder));

    // Now not a byte more fits.
    QFile filler(program + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(4096, 'f')) == 4096) {}
    filler.close();
    const Outcome second = run(list_address());
    EXPECT_TRUE(second.log.endsWith(unfinished(1)));
    EXPECT_EQ(log_file(), first.log);
    QStringList left = QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected = {main, "a.dat", "filler", "started.txt", "更新日志.TXT"};
    expected.sort();
    EXPECT_EQ(left, expected);  // no half-written log, archive or folder beside them
}

TEST_F(UpdateRunTest, NamesOutsideTheProgramFolderAreRefused) {
    const QByteArray bait = "written outside";
    write_file(root.filePath("bait"), bait);
    // Archives where each name would be fetched from, so only the refusal
    // stands between them and the disk.
    updater::write_stored_rar(root.filePath("bait"), "outside.txt", root.filePath("www/outside.txt.rar"));
    const std::string digest = platform::md5_hex(bait).toStdString();
    const QStringList names = {"../outside.txt", "Tools/../../outside.txt", "..\\outside.txt",
                               root.filePath("outside.txt"), "C:\\outside.txt"};
    edit_list([&](auto& lines) {
        for (const QString& name : names) lines.push_back(name.toStdString() + "," + digest + ",15,0");
    });
    install_current_version();
    const Outcome o = run(list_address());
    QString expected = read_list + checked_complete(main) + checked_complete("Tools/Winbox.exe") + checked_complete("a.dat");
    for (const QString& name : names) expected += needs_update(name) + "更新文件 " + name + " 失败!\r\n";
    EXPECT_EQ(o.log, expected + unfinished(static_cast<int>(names.size())));
    expect_failure_box(o.shown, static_cast<int>(names.size()));
    EXPECT_EQ(o.end, RunEnd::up_to_date);
    EXPECT_FALSE(QFileInfo::exists(root.filePath("outside.txt")));
    EXPECT_FALSE(server->requests().contains("outside"));
    EXPECT_TRUE(nothing_started());
}

// A list is trusted only with the publisher's signature of its exact bytes.
TEST_F(UpdateRunTest, AListWithoutAGoodSignatureInstallsNothingAndSaysWhy) {
    const crypto::SigningKeys stranger = crypto::new_signing_keys();
    const QByteArray signed_list = read_file(site_file("uplist.txt"));
    const QByteArray good_signature = read_file(site_file("uplist.txt.sig"));
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* log_line;
        const char* box;
    };
    const Case cases[] = {
        {"one list line changed after signing",
         [&] {
             QByteArray list = signed_list;
             list.replace(",0\r\n", ",1\r\n");  // every file now claims to be the main program
             write_file(site_file("uplist.txt"), list);
         },
         "更新列表的签名不符,没有文件被更新!\r\n", "更新列表的签名不符,没有文件被更新。\r\n列表可能被改动过,或不是发布者签名的。"},
        {"the signature file missing", [&] { QFile::remove(site_file("uplist.txt.sig")); },
         "更新列表没有签名,没有文件被更新!\r\n", "更新列表没有签名,没有文件被更新。\r\n只有发布者签名的更新列表才会被使用。"},
        {"signed with another key", [&] { sign_list(stranger.secret_key); },
         "更新列表的签名不符,没有文件被更新!\r\n", "更新列表的签名不符,没有文件被更新。\r\n列表可能被改动过,或不是发布者签名的。"},
        {"a signature that is no base64", [&] { write_file(site_file("uplist.txt.sig"), "not a signature\n"); },
         "更新列表的签名不符,没有文件被更新!\r\n", "更新列表的签名不符,没有文件被更新。\r\n列表可能被改动过,或不是发布者签名的。"},
    };
    install_old_version();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(site_file("uplist.txt"), signed_list);
        write_file(site_file("uplist.txt.sig"), good_signature);
        c.spoil();
        const Outcome o = run(list_address(), false);
        EXPECT_EQ(o.end, RunEnd::list_refused);
        EXPECT_EQ(o.log, read_list + QString::fromUtf8(c.log_line));
        EXPECT_EQ(log_file(), o.log);
        ASSERT_EQ(o.shown.size(), 1u);
        EXPECT_EQ(o.shown[0].title, "更新失败!");
        EXPECT_EQ(o.shown[0].text, c.box);
        expect_old_version_untouched();
        EXPECT_FALSE(server->requests().contains(".rar"));  // not a byte fetched on its word
    }
    EXPECT_TRUE(nothing_started());

    // The same site, signed as published, updates.
    write_file(site_file("uplist.txt"), signed_list);
    write_file(site_file("uplist.txt.sig"), good_signature);
    EXPECT_EQ(run(list_address()).end, RunEnd::restarted);
    EXPECT_EQ(read_file(program + "/a.dat"), new_data);
}

// Even a signed list cannot replace what the user's copy keeps.
TEST_F(UpdateRunTest, AListNamingTheUsersFilesIsRefusedForThem) {
    const QByteArray bait = "accounts from a list\r\n";
    const QStringList names = {"log/log.TXT", "LOG\\log.TXT", "./fields.ini", "settings.dll", "更新日志.TXT",
                               "wireguard_keys.ini"};
    for (const QString& name : names) {
        write_file(root.filePath("bait/") + QFileInfo(QString(name).replace('\\', '/')).fileName(), bait);
        updater::write_stored_rar(root.filePath("bait/") + QFileInfo(QString(name).replace('\\', '/')).fileName(),
                                  QFileInfo(QString(name).replace('\\', '/')).fileName(),
                                  site_file(QString(name).replace('\\', '/') + ".rar"));
    }
    const std::string digest = platform::md5_hex(bait).toStdString();
    edit_list([&](auto& lines) {
        for (const QString& name : names) lines.push_back(name.toStdString() + "," + digest + ",22,0");
    });
    install_current_version();
    const QByteArray accounts = "user1 secret\r\n";
    write_file(program + "/log/log.TXT", accounts);
    write_file(program + "/fields.ini", "[kept]\r\n");
    const Outcome o = run(list_address());
    QString expected = read_list + checked_complete(main) + checked_complete("Tools/Winbox.exe") + checked_complete("a.dat");
    for (const QString& name : names) expected += "正在检查 " + name + " <<不是程序文件,不予更新!\r\n";
    // The run's own log, written last, is the only one of them that changes.
    EXPECT_EQ(o.log, expected + unfinished(static_cast<int>(names.size())));
    EXPECT_EQ(read_file(program + "/log/log.TXT"), accounts);
    EXPECT_EQ(read_file(program + "/fields.ini"), "[kept]\r\n");
    EXPECT_FALSE(QFileInfo::exists(program + "/settings.dll"));
    EXPECT_FALSE(QFileInfo::exists(program + "/wireguard_keys.ini"));
    EXPECT_FALSE(server->requests().contains("log.TXT.rar"));
}

// A server that sends one byte a second cannot hold the run: it ends by its
// deadline, the running main program was never closed and no file changed.
TEST_F(UpdateRunTest, ATricklingServerEndsByTheDeadlineWithTheFolderUnchanged) {
    write_file(program + "/" + main, read_file("/bin/sleep"), true);  // found by its executable's path
    write_file(program + "/a.dat", old_data);
    QProcess running;
    running.start(program + "/" + main, {"30"});
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(wait_until([&] { return platform::ProcessManager::find_program(program + "/" + main) != 0; }));
    edit_list([&](auto& lines) {  // the main program is current: only a.dat is outdated
        auto fields = text::split(lines[0], ",");
        lines[0] = fields[0] + "," + platform::md5_file_hex(program + "/" + main).toStdString() + "," + fields[2] + "," +
                   fields[3];
    });
    // The list and its signature come whole; the archive trickles.
    faulty->set_fault("/ros/a.dat.rar", MisbehavingServer::Fault::trickle);
    deadline_ms = 4000;
    QElapsedTimer clock;
    clock.start();
    const Outcome o = run(faulty->url("/ros/uplist.txt"), false);
    EXPECT_LT(clock.elapsed(), 4000 + 3000);
    EXPECT_GE(clock.elapsed(), 3500);
    // Winbox had arrived, but nothing is installed from a stopped run.
    EXPECT_TRUE(o.log.endsWith("下载文件 a.dat.rar 失败!\r\n更新超时或下载过慢,已停止。\r\n" + unfinished(2))) << o.log.toStdString();
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(o.shown[0].text).startsWith("更新超时或下载过慢,已停止。\r\n2 个文件更新失败"));
    EXPECT_EQ(read_file(program + "/a.dat"), old_data);
    EXPECT_FALSE(QFileInfo::exists(program + "/Tools"));
    EXPECT_FALSE(QFileInfo::exists(program + "/" + updater::staging_folder));
    EXPECT_EQ(running.state(), QProcess::Running);
    running.terminate();
    running.waitForFinished();
}

// The cancel button stops the download under way the same way.
TEST_F(UpdateRunTest, CancelStopsTheRunBeforeAnythingIsReplaced) {
    install_old_version();
    faulty->set_fault("/ros/" + main + ".rar", MisbehavingServer::Fault::trickle);
    platform::HttpReader http;
    platform::ProcessManager processes(program);
    RecordingDialogs dialogs;
    updater::UpdateWindow window;
    updater::UpdateRun update({program, http, processes, dialogs, window, keys.public_key});
    QTimer::singleShot(1500, [&] { named_child<QPushButton>(window, "按钮_取消")->click(); });
    QElapsedTimer clock;
    clock.start();
    update.run(faulty->url("/ros/uplist.txt"), false);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(update.stopped());
    EXPECT_TRUE(window.log_text().contains("更新已取消。\r\n")) << window.log_text().toStdString();
    expect_old_version_untouched();
}

// An archive that unpacks to more than its listed file is stopped a little
// past the listed size, not after filling the disk.
TEST_F(UpdateRunTest, AnArchiveUnpackingPastItsListedSizeIsStopped) {
    const QByteArray big(4 << 20, 'z');  // 4 MiB of one letter packs small
    write_file(root.filePath("big/a.dat"), big);
    const QString zip = site_file("a.dat.rar");
    {
        archive* out = archive_write_new();
        archive_write_set_format_zip(out);
        archive_write_set_options(out, "zip:compression=deflate");
        ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(zip).constData()), ARCHIVE_OK);
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, "a.dat");
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, big.size());
        archive_write_header(out, entry);
        archive_write_data(out, big.constData(), static_cast<size_t>(big.size()));
        archive_entry_free(entry);
        archive_write_close(out);
        archive_write_free(out);
    }
    ASSERT_LT(QFileInfo(zip).size(), 64 * 1024);
    edit_list([&](auto& lines) {  // the digest is the big file's; the size says 10 bytes
        lines[2] = "a.dat," + platform::md5_hex(big).toStdString() + ",10,0";
    });
    install_current_version();
    write_file(program + "/a.dat", old_data);
    const Outcome o = run(list_address());
    EXPECT_EQ(o.log, read_list + checked_complete(main) + checked_complete("Tools/Winbox.exe") +
                         install_failed("a.dat") + unfinished(1));
    EXPECT_EQ(read_file(program + "/a.dat"), old_data);

    // The unpacker itself: bytes and entries stop at their bounds.
    platform::ArchiveUnpacker unpacker;
    unpacker.set_limits(10 + updater::unpack_margin_bytes, updater::max_archive_entries);
    const QString into = root.filePath("unpacked");
    EXPECT_FALSE(unpacker.extract(zip, into));
    EXPECT_TRUE(unpacker.last_error().contains("bound"));
    EXPECT_LE(QFileInfo(into + "/a.dat").size(), 10 + updater::unpack_margin_bytes);
}

TEST(ArchiveBounds, AnArchiveOfManyEntriesStopsAtTheEntryBound) {
    QTemporaryDir root;
    const QString tar = root.filePath("many.tar");
    archive* out = archive_write_new();
    archive_write_set_format_pax_restricted(out);
    ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(tar).constData()), ARCHIVE_OK);
    for (int i = 0; i < 200; ++i) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, QStringLiteral("f%1").arg(i).toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, 1);
        archive_write_header(out, entry);
        archive_write_data(out, "x", 1);
        archive_entry_free(entry);
    }
    archive_write_close(out);
    archive_write_free(out);
    platform::ArchiveUnpacker unpacker;
    unpacker.set_limits(1 << 20, 16);
    EXPECT_FALSE(unpacker.extract(tar, root.filePath("out")));
    EXPECT_EQ(QDir(root.filePath("out")).entryList(QDir::Files).size(), 16);
}

// Whatever modes the archive recorded, installed files are 0644 or 0755.
TEST_F(UpdateRunTest, InstalledFilesAreNeverWritableByOthers) {
    struct Case {
        int archive_mode;
        QFile::Permissions installed;
    };
    const QFile::Permissions rw_r_r = QFile::ReadOwner | QFile::ReadUser | QFile::WriteOwner | QFile::WriteUser |
                                      QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions rwx_rx_rx =
        rw_r_r | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    const Case cases[] = {{0777, rwx_rx_rx}, {0666, rw_r_r}, {0600, rw_r_r}, {0700, rwx_rx_rx}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive_mode);
        const QString tar = site_file("a.dat.rar");
        archive* out = archive_write_new();
        archive_write_set_format_pax_restricted(out);
        ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(tar).constData()), ARCHIVE_OK);
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, "a.dat");
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, static_cast<mode_t>(c.archive_mode));
        archive_entry_set_size(entry, new_data.size());
        archive_write_header(out, entry);
        archive_write_data(out, new_data.constData(), static_cast<size_t>(new_data.size()));
        archive_entry_free(entry);
        archive_write_close(out);
        archive_write_free(out);
        install_current_version();
        QFile::remove(program + "/a.dat");  // a new file: an executable old one would keep its x bits
        write_file(program + "/a.dat", old_data);
        EXPECT_EQ(run(list_address()).end, RunEnd::restarted);
        EXPECT_EQ(read_file(program + "/a.dat"), new_data);
        EXPECT_EQ(QFile::permissions(program + "/a.dat"), c.installed);
    }
}

TEST(UpdateWindow, LayoutTextsAndProgress) {
    updater::UpdateWindow window;
    EXPECT_EQ(window.geometry(), QRect(50, 50, 419, 227));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowTitle().isEmpty());

    struct Control {
        const char* name;
        QRect place;
        const char* text;
    };
    const Control controls[] = {
        {"外形框2", {51, 9, 140, 26}, nullptr},       {"标签_标题", {2, 2, 136, 22}, "正在检查更新..."},
        {"外形框3", {54, 25, 140, 14}, nullptr},      {"外形框_1", {8, 24, 400, 184}, nullptr},
        {"外形框1", {8, 20, 384, 151}, nullptr},      {"标签_文件", {15, 9, 32, 24}, "文件:"},
        {"标签_文件名", {49, 10, 312, 21}, ""},       {"标签_进度", {15, 27, 32, 24}, "进度:"},
        {"图片框_进度条", {52, 35, 311, 10}, nullptr}, {"图片框_进度", {52, 36, 1, 8}, nullptr},
        {"编辑框_日记", {8, 57, 368, 85}, nullptr},
    };
    for (const Control& c : controls) {
        auto* widget = orvex::test::named_child<QWidget>(window, QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        if (c.text) {
            EXPECT_EQ(qobject_cast<QLabel*>(widget)->text(), QString::fromUtf8(c.text)) << c.name;
        }
    }
    EXPECT_EQ(orvex::test::named_child<QWidget>(window, "标签_标题")->parent()->objectName(), "外形框2");
    EXPECT_EQ(orvex::test::named_child<QWidget>(window, "编辑框_日记")->parent()->objectName(), "外形框1");
    EXPECT_EQ(orvex::test::named_child<QWidget>(window, "外形框1")->parent()->objectName(), "外形框_1");

    const std::tuple<int, int, int> progress[] = {{1, 3, 103}, {2, 3, 206}, {3, 3, 310}, {1, 7, 44}, {0, 5, 0}};
    for (const auto& [no, count, width] : progress) {
        window.set_progress(no, count);
        EXPECT_EQ(window.progress_width(), width) << no << "/" << count;
    }
    window.set_progress_full();
    EXPECT_EQ(window.progress_width(), 310);

    window.append_log("正在检查 a.exe");
    window.append_log(" 该文件完整!\r\n");
    EXPECT_EQ(window.log_text(), "正在检查 a.exe 该文件完整!\r\n");
    EXPECT_EQ(orvex::test::named_child<QPlainTextEdit>(window, "编辑框_日记")->toPlainText(), "正在检查 a.exe 该文件完整!\n");

    window.show();
    EXPECT_FALSE(window.mask().contains(QPoint(2, 2)));      // magenta around the shapes
    EXPECT_TRUE(window.mask().contains(QPoint(100, 120)));  // inside the log box
    window.set_on_top(false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
}
