// The start-up sequence against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <QTemporaryDir>

#if __has_include("appearance/appearance.h")
#include "appearance/appearance.h"
#include "appearance/skin_engine.h"
// Set only if the appearance header can be found; the skin test at the end compiles only then.
#define ORVEX_HAS_APPEARANCE 1
#endif

#include "pages/common_actions.h"
#include "program_facts.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "shell/single_instance.h"
#include "shell/startup.h"
#include "support/recording.h"
#include "support/widget_lookup.h"
#include "support/files.h"
#include "support/loopback_server.h"

using namespace orvex;
using orvex::test::LoopbackServer;

namespace {

// State shared by the start-up tests: files under root are what the server hands out, and the two
// recorders stand in for message boxes and the desktop. Windows get pointers to the recorders,
// which as fixture members outlive every window a test builds.
struct ServerFixture : testing::Test {
    QTemporaryDir root;
    std::unique_ptr<LoopbackServer> server;
    test::RecordingDialogs dialogs;
    test::RecordingDesktop desktop;

    // A null argument leaves its file as it is, while "" is empty but not null and so writes an
    // empty file. The server is made on the first call only; later calls just change the files
    // under it, so one test can go through several versions at the same address.
    void serve(const QByteArray& notice, const QByteArray& version) {
        if (!notice.isNull()) test::write_file(root.path() + "/ros/rosgd.txt", notice);
        if (!version.isNull()) test::write_file(root.path() + "/ros/ver.txt", version);
        if (!server) server = std::make_unique<LoopbackServer>(root.path());  // serves files as they are now
        qputenv("ORVEX_UPDATE_SERVER", server->url("").toUtf8());
    }
    // The variable belongs to the whole process, so a leftover would point the next test at a
    // server that is gone. This also covers the tests that set it themselves without serve().
    void TearDown() override { qunsetenv("ORVEX_UPDATE_SERVER"); }

    // A caption of this test's own, so parallel tests never share a marker.
    static std::string caption() {
        // Each call within one test gives the same text, so two instances built from caption()
        // compete for the same marker. The process id keeps apart two runs of the same test.
        return "orvex-test-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // The start as the program runs it: the steps before the window, the
    // window shown, then the server's answers awaited. False when the program
    // ends (a second copy, or handed over to UPDATE).
    bool start(shell::MainWindow& w, shell::SingleInstance& instance) {
        // A refused copy leaves here, before the window is shown or the server is asked.
        if (!shell::run_startup(w, instance)) return false;
        w.show();
        std::optional<shell::ServerOutcome> outcome;
        shell::check_server(w, [&](shell::ServerOutcome o) { outcome = o; }, 1000);
        // EXPECT rather than ASSERT, because ASSERT can only return from a void function. If no
        // answer came, the empty outcome compares unequal to handed_over, so start() returns true
        // with the failure already recorded.
        EXPECT_TRUE(test::wait_until([&] { return outcome.has_value(); }, 10000));
        return outcome != shell::ServerOutcome::handed_over;
    }
};

// QWidget is enough as the type because the callers only ask for the enabled state, which check
// boxes and line edits share.
QWidget* child(shell::MainWindow& w, const char* name) {
    return test::named_child<QWidget>(w, name);
}

// One box serves as the probe for the pages' start: it is enabled in a freshly built window and
// disabled once the initial states have been applied.
bool weekday_boxes_enabled(shell::MainWindow& w) { return child(w, "选择框_星期三")->isEnabled(); }

}  // namespace

TEST_F(ServerFixture, NoticeUpToItsZeroByteShowsInTheNoticeBarAndNeverInAnOutputBox) {
    // The length is given because the text holds a zero byte, where a plain C string would end. 8
    // bytes of caption, 2 of CR LF, 8 of "line two" and the zero make 19, so 22 also sends "hid",
    // which must not show.
    serve(QByteArray("\xD7\xEE\xD0\xC2\xB9\xAB\xB8\xE6\r\nline two\0hidden", 22), "1.1.0.3");
    shell::MainWindow w(&dialogs, &desktop);
    shell::SingleInstance instance(caption());
    ASSERT_TRUE(start(w, instance));
    auto* bar = test::named_child<QLabel>(w, "noticeBar");
    EXPECT_TRUE(bar->isVisible());
    // The CR LF sent arrives in the label as a single line feed, and the text stops before the
    // zero byte.
    EXPECT_EQ(bar->text(), QString::fromUtf8("最新公告\nline two"));
    EXPECT_EQ(bar->textFormat(), Qt::PlainText);  // the server's text is never read as markup
    for (const Page& page : pages::all_pages())
        EXPECT_EQ(w.page(page.index)->output_box()->toPlainText(), "") << page.caption;
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(weekday_boxes_enabled(w));
    EXPECT_FALSE(child(w, "编辑框_限制IP范围")->isEnabled());
    EXPECT_TRUE(desktop.started.empty());
}

TEST_F(ServerFixture, VersionDecidesBetweenGoingOnHandingOverAndNetworkFailure) {
    enum Outcome { goes_on, hands_over, network };
    const struct {
        QByteArray version;
        Outcome outcome;
    } cases[] = {
        {"1.1.0.3", goes_on},   {"1.1.1", goes_on},       {"1.2", goes_on},
        {"1.1.0.4", hands_over}, {"1.1.0.4\r\n", hands_over},
        {"0.0", network},       {"<html><body>404 Not Found</body></html>", network},
    };
    // Window and instance live for one round. The caption is the same in each round, so the
    // instance must release its claim at the end of the body or the next start would be refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        serve("notice", c.version);
        // The recorders outlive the round; without clearing them the counts below would include
        // the boxes and programs of earlier cases.
        dialogs.shown.clear();
        desktop.started.clear();
        shell::MainWindow w(&dialogs, &desktop);
        shell::SingleInstance instance(caption());
        const bool shown = start(w, instance);
        // A network failure also counts as shown: only the handover ends the program here.
        EXPECT_EQ(shown, c.outcome != hands_over);
        if (c.outcome == goes_on) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_FALSE(weekday_boxes_enabled(w));
        } else if (c.outcome == hands_over) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].title, "有可用更新");
            EXPECT_EQ(dialogs.shown[0].style, 48);
            ASSERT_EQ(desktop.started.size(), 1u);
            // The address passed on is built from the same base that serve() put in the
            // environment.
            EXPECT_EQ(desktop.started[0][1], server->url("/ros/uplist.txt").toStdString());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].title, "网络故障");
            EXPECT_EQ(dialogs.shown[0].text, "软件无法检测最新版本信息。请检查您的网络连接。");
            EXPECT_TRUE(weekday_boxes_enabled(w));  // the initial states were skipped
        }
    }
}

TEST_F(ServerFixture, UnreachableOrSilentServersCountAsNetworkFailureWithinTheBoundedWait) {
    QTcpServer silent;  // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // Two ways to fail: the closed port refuses the connection at once, while the silent server
    // takes it and has to run into the time limit.
    for (const QString& base : {QStringLiteral("http://127.0.0.1:%1").arg(test::closed_port()),
                               QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())}) {
        qputenv("ORVEX_UPDATE_SERVER", base.toUtf8());
        dialogs.shown.clear();
        shell::MainWindow w(&dialogs, &desktop);
        // A known text rather than an empty box, so that clearing the box would be noticed as well
        // as writing a notice into it.
        w.page("single_line_static")->output_box()->setPlainText("before");
        shell::SingleInstance instance(caption());
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(start(w, instance));
        // The bound covers the whole start, including the limit of 1000 that start() gives the
        // server check, and leaves room for a slow machine.
        EXPECT_LT(timer.elapsed(), 5000);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, "网络故障");
        EXPECT_EQ(w.page("single_line_static")->output_box()->toPlainText(), "before");  // no notice goes into a box
        EXPECT_FALSE(test::named_child<QLabel>(w, "noticeBar")->isVisible());
        EXPECT_TRUE(weekday_boxes_enabled(w));
    }
}

// The window is up and usable while the server has not answered; the answer
// then reaches it: the notice, the pages' start, or the network failure.
TEST_F(ServerFixture, TheWindowShowsBeforeTheServerAnswersAndTheAnswerReachesItLater) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    qputenv("ORVEX_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()).toUtf8());
    shell::MainWindow w(&dialogs, &desktop);
    shell::SingleInstance instance(caption());
    // The steps of start() are done by hand because start() returns only after the answer, and
    // this test looks at the window before it.
    ASSERT_TRUE(shell::run_startup(w, instance));
    w.show();
    std::optional<shell::ServerOutcome> outcome;
    // The limit must stay well above the 300 spent handling events below; otherwise the outcome
    // could already be set when the test expects it to be empty.
    shell::check_server(w, [&](shell::ServerOutcome o) { outcome = o; }, 1000);
    // Events run for a while: the window paints and takes input, the server still silent.
    test::wait_until([] { return false; }, 300);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(dialogs.shown.empty());
    w.select_page("single_line_static");
    EXPECT_EQ(w.current_page(), 4);
    ASSERT_TRUE(test::wait_until([&] { return outcome.has_value(); }, 10000));
    // Running out of time is reported with the same outcome as a server that cannot be reached.
    EXPECT_EQ(*outcome, shell::ServerOutcome::unreachable);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "网络故障");
}

// A window gone before the server answers is left alone.
TEST_F(ServerFixture, AWindowClosedBeforeTheAnswerIsNeverTouched) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    qputenv("ORVEX_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()).toUtf8());
    // Declared outside the block so that a late callback would still have a valid variable to set.
    bool called = false;
    {
        shell::MainWindow w(&dialogs, &desktop);
        shell::check_server(w, [&](shell::ServerOutcome) { called = true; }, 300);
    }
    // The condition is never true, so events run for the full 800. That is longer than the limit
    // of 300, so a check still pending after the window's end would have reported by then.
    test::wait_until([] { return false; }, 800);
    EXPECT_FALSE(called);
    EXPECT_TRUE(dialogs.shown.empty());
}

// What "复制生成脚本" copies after an online start is the page's script, never the notice.
TEST_F(ServerFixture, CopyAfterAnOnlineStartCopiesNoNotice) {
    serve("\xD7\xEE\xD0\xC2\xB9\xAB\xB8\xE6", "1.1.0.3");
    shell::MainWindow w(&dialogs, &desktop);
    shell::SingleInstance instance(caption());
    ASSERT_TRUE(start(w, instance));
    // Makes sure the notice really arrived; without it the empty clipboard below would prove
    // nothing.
    ASSERT_EQ(w.notice(), QString::fromUtf8("最新公告"));
    for (const int index : {4, 24}) {
        SCOPED_TRACE(index);
        w.select_page(index);
        // The button is looked up by its label, so the same search works on both pages.
        QPushButton* copy = nullptr;
        for (auto* button : w.page(index)->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("复制生成脚本")) copy = button;
        ASSERT_NE(copy, nullptr);
        dialogs.shown.clear();
        copy->click();
        // An unset value means the clipboard was not written at all, not even with an empty text.
        EXPECT_FALSE(desktop.clipboard.has_value());  // the box holds nothing to copy
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, common::nothing_to_copy_text);
    }
}

TEST_F(ServerFixture, ASecondCopyIsRefusedWithTheFullCaption) {
    serve("", "1.1.0.3");
    shell::SingleInstance first(caption());
    // The claim has to come before start(), so that the second instance finds the marker taken.
    ASSERT_TRUE(first.claim());
    shell::MainWindow w(&dialogs, &desktop);
    shell::SingleInstance second(caption());
    EXPECT_FALSE(start(w, second));
    // Exactly one box: the refusal comes before the server is asked, so no notice or network
    // message joins it.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, program_facts::maker_title);
    EXPECT_EQ(dialogs.shown[0].text, "“" + program_facts::window_caption() + "”已经在运行中，请不要重复运行！");
    // Claiming again from the holder succeeds, which shows that the refused copy did not take the
    // marker away.
    EXPECT_TRUE(first.claim());  // the first copy still holds it
}

TEST_F(ServerFixture, OfflineASecondCopyIsStillRefused) {
    qputenv("ORVEX_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(test::closed_port()).toUtf8());
    shell::SingleInstance first(caption());
    ASSERT_TRUE(first.claim());
    shell::MainWindow w(&dialogs, &desktop);
    shell::SingleInstance second(caption());
    EXPECT_FALSE(start(w, second));
    ASSERT_FALSE(dialogs.shown.empty());
    // Only the last box is compared, so this does not depend on whether another was shown before
    // it.
    EXPECT_EQ(dialogs.shown.back().text, "“" + program_facts::window_caption() + "”已经在运行中，请不要重复运行！");
}

#ifdef ORVEX_HAS_APPEARANCE
// A program folder with the skin engine and a stored skin, and no server.
TEST_F(ServerFixture, OfflineStartAppliesTheStoredLookAndClaimsTheSingleInstance) {
    QTemporaryDir run;
    ASSERT_TRUE(QDir(run.path()).mkdir("skins"));
    const QString engine_dir = QFileInfo(ORVEX_SKIN_ENGINE_PATH).absolutePath();
    ASSERT_TRUE(QFile::copy(ORVEX_SKIN_ENGINE_PATH, run.path() + "/" + appearance::skin_engine_file_name()));
    // The skin is stored under another name, so the name in the settings matches a file in this
    // folder.
    ASSERT_TRUE(QFile::copy(engine_dir + "/skins/china.she", run.path() + "/skins/ocean.she"));
    test::write_file(run.path() + "/settings.dll", "[skin]\r\nskinname=ocean.she\r\n");
    // The skin is attached to the process, not to a window. Starting detached means that the check
    // after start() can only pass if the start itself attached it.
    appearance::detach_skin(run.path());
    ASSERT_FALSE(appearance::skin_attached());

    qputenv("ORVEX_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(test::closed_port()).toUtf8());
    shell::MainWindow w(&dialogs, &desktop);
    // Must be set before start(), which looks for the settings and the skin in this folder.
    w.environment().run_directory = run.path().toStdString();
    shell::SingleInstance instance(caption());
    EXPECT_TRUE(start(w, instance));
    EXPECT_TRUE(appearance::skin_attached());
    shell::SingleInstance second(caption());
    EXPECT_FALSE(second.claim());  // the first copy holds it though the server was not reached
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "网络故障");
    // Detached while the folder still exists, and so that later tests in this process start
    // without a skin.
    appearance::detach_skin(run.path());
}
#endif
