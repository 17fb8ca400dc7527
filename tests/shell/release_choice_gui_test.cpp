// Safe to paste, in the real window: one chosen release, a check that knows
// what it checks, red fields that count and secrets that are never empty.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <tuple>

#include "pages/registry.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

namespace {

using namespace orvex;
using shell::MainWindow;

QString u(const std::string& s) { return QString::fromStdString(s); }

// One run of the program on a folder. The run directory is set before remember_values(), since the
// values are kept there; a second Session on the same folder stands for a restart.
struct Session {
    explicit Session(const QString& folder) {
        window.environment().run_directory = folder.toStdString();
        window.remember_values();
    }
    template <typename T>
    T* at(const std::string& page, const std::string& name) {
        // The page is dereferenced at once, so its index must exist. type() and press() use the
        // widget without a test, so a wrong name crashes there instead of failing an expectation.
        return test::named_child<T>(*window.page(page), u(name));
    }
    void type(const std::string& page, const std::string& name, const std::string& value) { at<QLineEdit>(page, name)->setText(u(value)); }
    void press(const std::string& page, const std::string& name) { at<QPushButton>(page, name)->click(); }
    std::string output(const std::string& page) {
        // The output box is named differently from page to page, so the name is taken from the
        // page's own description.
        return at<QPlainTextEdit>(page, window.page(page)->page().output_name)->toPlainText().toStdString();
    }
    // Clicks "检查脚本" and waits for what it says.
    std::string check(const std::string& page) {
        // The result arrives after click() has returned, so the messages are counted before the
        // click and the wait ends when there is one more. With none after 20 seconds the
        // expectation fails and the text is empty.
        const std::size_t before = dialogs.shown.size();
        at<QPushButton>(page, pages::check_button_name)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() > before; }, 20000));
        return dialogs.shown.size() > before ? dialogs.shown.back().text : std::string();
    }

    // Declared before window, which takes its address, and so destroyed after it.
    test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
};

// Every declared button shows exactly when it serves the release; a group
// with declared buttons and none for the release shows its note.
void expect_release_shown(MainWindow& window, gen::Family release) {
    const std::string label(gen::family_label(release));
    EXPECT_TRUE(window.windowTitle().contains(u(label + "系列脚本"))) << window.windowTitle().toStdString();
    for (const Page& page : pages::all_pages()) {
        shell::PageView* view = window.page(page.index);
        for (const Control& c : page.controls) {
            // A button that declares no release is outside the rule and is passed over.
            if (c.kind != Kind::button || c.families.empty()) continue;
            // A button that only gives a notice stays hidden even on a release it declares.
            const bool shown = c.families.contains(release) && !c.notice_only;
            // isHidden() asks about the button itself. isVisible() would be false for every button
            // on a page that is not on screen, and the loop goes through all pages.
            EXPECT_EQ(test::named_child<QPushButton>(*view, u(c.name))->isHidden(), !shown)
                << "page " << page.index << " " << c.name << " on " << label;
        }
        const auto* heading = test::named_child<QGroupBox>(*view, "inputGroup");
        EXPECT_TRUE(heading->title().endsWith(u("[RouterOS " + label + "]"))) << heading->title().toStdString();
    }
}

// The notes share one object name and are told apart by their text. The number, not a yes or no,
// lets a caller ask for exactly one.
int visible_notes(MainWindow& window, const std::string& page, const std::string& text) {
    int n = 0;
    for (QLabel* note : window.page(page)->findChildren<QLabel*>("noScriptNote"))
        if (!note->isHidden() && note->text() == u(text)) ++n;
    return n;
}

}  // namespace

TEST(ReleaseChoice, ShowsTheChosenReleasesButtonsOnEveryPageAndSurvivesARestart) {
    QTemporaryDir folder;
    {
        // The block ends this session before the next begins, so the second window can learn the
        // release only from what was left in the folder.
        Session first(folder.path());
        EXPECT_EQ(first.window.release(), gen::Family::v7);  // first start
        expect_release_shown(first.window, gen::Family::v7);
        EXPECT_EQ(visible_notes(first.window, "wireguard", "此处没有 7.X 系列的脚本"), 0);
        // 6.X comes last on purpose: it is what the restart must bring back, and it differs from
        // the 7.X of a first start, so a choice that was not kept would show.
        for (const gen::Family f : {gen::Family::v2_9, gen::Family::v3, gen::Family::v7, gen::Family::v6}) {
            // The action's name ends in the release's label, as in "releaseAction_6.X".
            test::named_child<QAction>(first.window, u("releaseAction_" + std::string(gen::family_label(f))))->trigger();
            expect_release_shown(first.window, f);
            if (f == gen::Family::v2_9) EXPECT_EQ(visible_notes(first.window, "wireguard", "此处没有 2.9.X 系列的脚本"), 1);
            // The 3.X buttons of page 6 only tell of a paid service: the page says it has no script.
            if (f == gen::Family::v3) EXPECT_EQ(visible_notes(first.window, "multi_line_static_balance", "此处没有 3.X 系列的脚本"), 1);
            // Headings that said "2.9.X/3.X通用" name the current release.
            if (f == gen::Family::v6) {
                bool renamed = false;
                for (QGroupBox* box : first.window.page("pptp_tunnel")->findChildren<QGroupBox*>())
                    renamed = renamed || box->title() == u("添加PPTP帐号(以下脚本6.X系列)");
                EXPECT_TRUE(renamed);
            }
        }
        // Hidden buttons still press by name: the command line and tests use them.
        test::PageFixture p("single_line_static");
        p.press("按钮_安装_生成2x");
        EXPECT_FALSE(p.state.output().empty());
    }
    Session second(folder.path());
    EXPECT_EQ(second.window.release(), gen::Family::v6);
    expect_release_shown(second.window, gen::Family::v6);
    EXPECT_TRUE(test::named_child<QAction>(second.window, "releaseAction_6.X")->isChecked());
}

// Page 6's 6.X script passes as 6.X; a 7-only line added to it fails; a
// script pasted over it is checked as 7.X and says so.
TEST(ReleaseChoice, TheCheckKnowsWhichReleaseWroteTheBox) {
    QTemporaryDir folder;
    Session s(folder.path());
    const std::string page = "multi_line_static_balance";
    // One line per interface: a repeated interface would be asked about.
    for (const auto& [ip, gateway, wan] : {std::tuple{"10.1.1.2", "10.1.1.1", "ether2"},
                                           std::tuple{"10.2.2.2", "10.2.2.1", "ether3"}}) {
        s.type(page, "编辑框_多线固定IP负载均衡_IP地址", ip);
        s.type(page, "编辑框_多线固定IP负载均衡_网关地址", gateway);
        s.type(page, "编辑框_多线固定IP负载均衡_连接网卡", wan);
        s.press(page, "按钮_多线固定IP负载均衡_添加帐号");
    }
    s.press(page, "按钮_多线固定IP负载均衡_生成6x");
    // Makes sure that a script was written, so that the check below does not pass on an empty box.
    ASSERT_NE(s.output(page).find("routing-mark="), std::string::npos) << s.output(page);
    EXPECT_EQ(s.check(page), "脚本检查通过 (6.X: 语法检查)");

    auto* box = s.at<QPlainTextEdit>(page, s.window.page(page)->page().output_name);
    // Appending leaves the written script in place, so the box still counts as 6.X; setPlainText()
    // below replaces everything, and the text then counts as typed by hand.
    box->appendPlainText("/routing table add name=to_wan1 fib");
    const std::string failed = s.check(page);
    EXPECT_NE(failed.find("(6.X: 语法检查):"), std::string::npos) << failed;
    EXPECT_NE(failed.find("\"/routing table\" 只有 RouterOS 7 才有"), std::string::npos) << failed;
    // A message that lists errors must not hold the word for passed anywhere.
    EXPECT_EQ(failed.find("通过"), std::string::npos) << failed;

    box->setPlainText("/ip address print");
    EXPECT_EQ(s.check(page), "脚本检查通过 (RouterOS 7.20.8, 7.24; 手动输入的脚本按 7.X 检查)");

    s.press(page, "按钮_多线固定IP负载均衡_生成2x");
    // For 2.9.X the answer is that the script cannot be checked, which is neither a pass nor a
    // list of errors.
    EXPECT_NE(s.check(page).find("2.9.X 系列的脚本无法检查"), std::string::npos);
}

TEST(ReleaseChoice, ARedFieldAsksBeforeAPressAndTheCheckNeverPasses) {
    QTemporaryDir folder;
    Session s(folder.path());
    const std::string page = "queues";
    // No part of an IPv4 address goes above 255, so 300 turns the field red.
    s.type(page, "编辑框_IP", "192.168.0.300");
    // The question comes up inside click(), so its answer must be in place before the press.
    s.dialogs.answers = {answer::no};
    s.press(page, "按钮_脚本生成7x");
    ASSERT_EQ(s.dialogs.shown.size(), 1u);
    // This refers to an element of the recorded messages and is read only before the next press,
    // which may add to them.
    const MessageBox& ask = s.dialogs.shown[0];
    EXPECT_EQ(ask.yes_caption, "仍然生成");
    EXPECT_EQ(ask.no_caption, "返回修改");
    EXPECT_NE(ask.text.find("字段: IP前秦 "), std::string::npos) << ask.text;
    EXPECT_EQ(s.output(page), "");  // 返回修改

    s.dialogs.answers = {answer::yes};
    s.press(page, "按钮_脚本生成7x");
    EXPECT_EQ(s.dialogs.shown.size(), 2u);  // asked once
    EXPECT_FALSE(s.output(page).empty());
    const std::string checked = s.check(page);
    // rfind() from position 0 can match only at the very start, so the message has to open with
    // the number of fields to mend.
    EXPECT_EQ(checked.rfind("本页有 1 个字段需要修改:\r\n字段: IP前秦 ", 0), 0u) << checked;
    EXPECT_EQ(checked.find("通过"), std::string::npos) << checked;

    // A misread number is refused outright on a 7.X press, naming the field.
    s.type(page, "编辑框_IP", "192.168.0");
    // The IP field was given a value without the 300 just above, which leaves this number as the
    // reason for the refusal: only the 2 of "2M" would be read.
    s.type(page, "编辑框_上传", "2M");
    const std::string before = s.output(page);
    s.press(page, "按钮_脚本生成7x");
    EXPECT_NE(s.dialogs.shown.back().text.find("字段: 上传 (max_up) 的值 \"2M\" 不是数字，脚本会把它读作 2"),
              std::string::npos)
        << s.dialogs.shown.back().text;
    // A refused press leaves the script of the earlier one in the box.
    EXPECT_EQ(s.output(page), before);
}

TEST(ReleaseChoice, ARestartedPage8AsksForThePasswordsInsteadOfWritingThemEmpty) {
    QTemporaryDir folder;
    const std::string page = "multi_line_pppoe_balance";
    const std::string list = "超级列表框_pppoe多线负载均衡_列表";
    const std::string password = "编辑框_pppoe多线负载均衡_ADSL密码";
    {
        Session first(folder.path());
        EXPECT_EQ(first.at<QLineEdit>(page, password)->text(), "");  // no shipped password
        EXPECT_EQ(first.at<QLineEdit>(page, password)->echoMode(), QLineEdit::Password);
        // The button that shows the password is named after its field with "_显示" added. It is
        // looked up as QAbstractButton, so its exact widget type does not matter.
        first.at<QAbstractButton>(page, password + "_显示")->click();
        EXPECT_EQ(first.at<QLineEdit>(page, password)->echoMode(), QLineEdit::Normal);
        for (const auto& [account, wan] : {std::pair{"first@isp", "ether2"}, std::pair{"second@isp", "ether3"}}) {
            first.type(page, "编辑框_pppoe多线负载均衡_ADSL帐号", account);
            first.type(page, "编辑框_pppoe多线负载均衡_连接网卡", wan);
            first.type(page, password, "secret-1");
            first.press(page, "按钮__pppoe多线负载均衡_添加帐号");
        }
        // Both rows must be there before this window closes, or the restart below would have
        // nothing to bring back.
        ASSERT_EQ(first.at<QTreeWidget>(page, list)->topLevelItemCount(), 2);
    }
    Session second(folder.path());
    auto* rows = second.at<QTreeWidget>(page, list);
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    // The row itself returns after the restart, but its second column asks for the password again
    // instead of holding it.
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "需重新输入");
    EXPECT_EQ(second.at<QLineEdit>(page, password)->placeholderText(), "需重新输入");
    second.press(page, "按钮__pppoe多线负载均衡_7x生成");
    ASSERT_EQ(second.dialogs.shown.size(), 1u);
    // Rows are counted from 1 in the message, so it names 1 and 2 for the items 0 and 1.
    EXPECT_NE(second.dialogs.shown[0].text.find("字段: ADSL密码 (password) 第 1、2 行需重新输入"), std::string::npos)
        << second.dialogs.shown[0].text;
    // Not even an empty password= may be written.
    EXPECT_EQ(second.output(page).find("password="), std::string::npos);
}

// The check runs beside the window: the button shows it is busy, a cancel
// stands beside it, and a cancelled check says nothing.
TEST(ReleaseChoice, TheCheckRunsBesideTheWindowAndCanBeCancelled) {
    QTemporaryDir folder;
    Session s(folder.path());
    const std::string page = "single_line_static";
    std::string script;
    // The remainder keeps the last part of the address between 1 and 250: i = 249 gives 250, i =
    // 250 gives 1 again. The 20000 lines make the check long enough to be cancelled while it runs.
    for (int i = 0; i < 20000; ++i) script += "/ip route add gateway=10.0.0." + std::to_string(i % 250 + 1) + "\n";
    s.at<QPlainTextEdit>(page, s.window.page(page)->page().output_name)->setPlainText(u(script));
    auto* check = s.at<QPushButton>(page, pages::check_button_name);
    auto* cancel = s.at<QPushButton>(page, "cancelCheckButton");
    EXPECT_TRUE(cancel->isHidden());
    check->click();
    // Nothing runs the event loop between the click and the cancel, so this is the busy state just
    // as the click left it.
    EXPECT_TRUE(s.window.page(page)->checking());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->text(), "检查中…");
    EXPECT_FALSE(cancel->isHidden());
    cancel->click();
    // The cancel takes effect within its own click: the button and its caption are back without
    // any wait.
    EXPECT_FALSE(s.window.page(page)->checking());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(check->text(), "检查脚本");
    EXPECT_TRUE(cancel->isHidden());
    // The next check runs to its end and says what it found, once.
    EXPECT_EQ(s.check(page), "脚本检查通过 (RouterOS 7.20.8, 7.24; 手动输入的脚本按 7.X 检查)");
    // Gives a late message from the cancelled check time to turn up; the one message counted below
    // is that of the second check.
    QTest::qWait(200);
    EXPECT_EQ(s.dialogs.shown.size(), 1u);
}
