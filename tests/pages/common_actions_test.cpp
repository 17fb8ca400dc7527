/*
 * Presses the buttons shared by the pages, or calls their actions directly, and checks what
 * reaches the user and the desktop. The fixture records instead of acting: message boxes collect
 * in dialogs.shown, started programs and opened links in desktop, and script text stays in state.
 * A test sets the output text, the queued answers or a desktop failure first, then acts, then
 * reads the records. Records pile up over several presses on one fixture, so later checks use
 * back() or a higher count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "pages/common_actions.h"
#include "program_facts.h"
#include "support/recording.h"

using orvex::test::PageFixture;
namespace common = orvex::common;

// The text has a line break, leading spaces and a trailing space, so any trimming or line-ending
// change on the way to the clipboard would show.
TEST(CopyScript, CopiesTheBoxExactlyAndReportsTheResult) {
    PageFixture p("single_line_static");
    p.state.write_output("typed\r\n  text ");
    p.press("按钮70");
    ASSERT_TRUE(p.desktop.clipboard);
    EXPECT_EQ(*p.desktop.clipboard, "typed\r\n  text ");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].title, "恭喜!");
    EXPECT_EQ(p.dialogs.shown[0].text, common::copy_done_text);
    EXPECT_EQ(p.state.output(), "typed\r\n  text ");

    p.desktop.clipboard_works = false;
    p.press("按钮70");
    EXPECT_EQ(p.dialogs.shown.back().title, "失败");
    EXPECT_EQ(p.dialogs.shown.back().text, "复制失败!\r\n\r\n请检查你的程序是否玩整！");
}

TEST(CopyScript, AnEmptyBoxSaysThereIsNothingToCopyAndLeavesTheClipboardAlone) {
    // White space alone counts as empty, so a box holding only a blank, a line break and a tab is
    // refused as well.
    for (const char* output : {"", " \r\n\t"}) {
        PageFixture p("single_line_pppoe");
        p.desktop.clipboard = "kept";
        p.state.write_output(output);
        p.press("按钮74");
        EXPECT_EQ(p.desktop.clipboard, std::optional<std::string>("kept"));
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].text, common::nothing_to_copy_text);
        EXPECT_NE(p.dialogs.shown[0].title, "恭喜!");
    }
}

TEST(CommonButtons, StartToolsFromTheRunDirectoryAndOpenTheSite) {
    PageFixture p("single_line_static");
    p.press("按钮69");
    p.press("按钮68");
    p.press("按钮67");
    // Only the two tools count as started; the site goes to desktop.opened. In each entry, element
    // 0 is the program's path and arguments follow it.
    ASSERT_EQ(p.desktop.started.size(), 2u);
    EXPECT_EQ(p.desktop.started[0][0], p.run_directory.path + "/Tools/Winbox.exe");
    EXPECT_EQ(p.desktop.started[1][0], p.run_directory.path + "/Tools/hypertrm.exe");
    EXPECT_EQ(p.desktop.opened, std::vector<std::string>{orvex::program_facts::site_url});
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(HelpMenu, NewScriptNoticeOpensTheChatLinkOnlyWhenTheUserAgrees) {
    for (int pressed : {orvex::answer::ok, orvex::answer::cancel}) {
        PageFixture p("single_line_static");
        // The answer has to be queued before the call, because the notice asks for it while it
        // runs.
        p.dialogs.answers.push_back(pressed);
        common::new_script_notice(p.env);
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].kind, orvex::MessageBox::Kind::owned);
        EXPECT_EQ(p.dialogs.shown[0].title, "");
        EXPECT_EQ(p.dialogs.shown[0].style, 1);
        EXPECT_EQ(p.desktop.opened, pressed == orvex::answer::ok
                                        ? std::vector<std::string>{orvex::program_facts::chat_link}
                                        : std::vector<std::string>{});
    }
}

// Every tool and link that cannot start says what and why in a box.
TEST(CommonButtons, AToolOrLinkThatCannotStartSaysWhy) {
    const struct {
        const char* what;
        std::function<void(PageFixture&)> act;
    } cases[] = {
        {"Winbox", [](PageFixture& p) { p.press("按钮69"); }},
        {"终端连接器", [](PageFixture& p) { p.press("按钮68"); }},
        {"Telnet", [](PageFixture& p) { common::start_telnet(p.env); }},
        {orvex::program_facts::site_url, [](PageFixture& p) { p.press("按钮67"); }},
        {"UPDATE", [](PageFixture& p) { common::check_for_updates(p.env); }},
        {orvex::program_facts::chat_link, [](PageFixture& p) { common::contact_author(p.env); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageFixture p("single_line_static");
        // Set after the fixture is built and before the action. Each box must then carry both the
        // name of what failed and this reason.
        p.desktop.failure = "no such program";
        c.act(p);
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].title, common::not_started_title);
        EXPECT_NE(p.dialogs.shown[0].text.find(c.what), std::string::npos) << p.dialogs.shown[0].text;
        EXPECT_NE(p.dialogs.shown[0].text.find("no such program"), std::string::npos);
    }
}

TEST(HelpMenu, CheckForUpdatesStartsTheUpdaterWithTheListAddress) {
    setenv("ORVEX_UPDATE_SERVER", "http://127.0.0.1:8765", 1);
    PageFixture p("single_line_static");
    common::check_for_updates(p.env);
    // Cleared before the first ASSERT, which would leave the test early and let the variable leak
    // into later tests.
    unsetenv("ORVEX_UPDATE_SERVER");
    ASSERT_EQ(p.desktop.started.size(), 1u);
    EXPECT_EQ(p.desktop.started[0],
              (std::vector<std::string>{p.run_directory.path + "/UPDATE", "http://127.0.0.1:8765/ros/uplist.txt"}));
}

TEST(CheckScriptAction, SaysThatTheScriptPassedOrListsTheFirstTwentyProblems) {
    orvex::test::PageFixture p("single_line_static");
    p.state.write_output("/ip address print\r\n");
    p.press(orvex::pages::check_button_name);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    // Written by no button: checked as 7.X against both trees, and it says so.
    EXPECT_EQ(p.dialogs.shown[0].text, "脚本检查通过 (RouterOS 7.20.8, 7.24; 手动输入的脚本按 7.X 检查)");

    // With 23 faulty lines, 20 are listed and the closing line reports the other 3. Line numbers
    // in the report start at 1.
    std::string script;
    for (int i = 0; i < 23; ++i) script += "/ip route add foo=1\r\n";
    p.state.write_output(script);
    p.press(orvex::pages::check_button_name);
    ASSERT_EQ(p.dialogs.shown.size(), 2u);
    std::string expected = "脚本检查发现 23 处问题 (RouterOS 7.20.8, 7.24; 手动输入的脚本按 7.X 检查):";
    for (int line = 1; line <= 20; ++line)
        expected += "\r\n" + std::to_string(line) + ": 未知参数 \"foo\" 所属命令 \"/ip route add\"";
    EXPECT_EQ(p.dialogs.shown[1].text, expected + "\r\n…还有 3 处");
    EXPECT_EQ(p.state.output(), script);  // the box is left as it was

    // Blank text is not checked at all: it gets its own message rather than a pass.
    p.state.write_output(" \r\n");
    p.press(orvex::pages::check_button_name);
    EXPECT_EQ(p.dialogs.shown.back().text, "输出框中没有可检查的脚本");
}
