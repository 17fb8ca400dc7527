/*
 * Covers three pages: the admin account, the scheduled shutdown and reboot, and the system tools.
 * Each test opens a page through PageFixture, changes fields or check boxes, presses a button by
 * its control name, and then reads the output box and the recorded dialogs. A refused input must
 * give exactly one message and leave the output as it was, which is why several tests write a
 * marker text first. The older 2x and 3x buttons write paths as "/ system", the 6x and 7x ones as
 * "/system". In the 6x and 7x forms, entries that need the scheduler start with a device-mode
 * note, and 7x adds a check after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generators/router_defaults.h"
#include "program_facts.h"
#include "support/data_file.h"
#include "support/recording.h"

using orvex::test::PageFixture;

namespace {

// The ASSERT guards shown[0] against an empty list. It returns only from this helper, so the
// caller's later checks still run after a failure here.
void expect_one_message(const PageFixture& p, const std::string& text) {
    ASSERT_EQ(p.dialogs.shown.size(), 1u) << text;
    EXPECT_EQ(p.dialogs.shown[0].text, text);
    EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
    EXPECT_EQ(p.dialogs.shown[0].kind, orvex::MessageBox::Kind::standard);
    EXPECT_EQ(p.dialogs.shown[0].style, orvex::style::ok);
}

// What the shutdown group writes while its own fields are untouched. Both older buttons must match
// it to the byte, including the comment's backslash escapes.
const char* const shutdown_default =
    "/ system scheduler add name=\"Timing Shutdown\" on-event=\"/ system shutdown\" start-date=Jan/01/1970 "
    "start-time=\"07:30:00\" interval=\"1d 00:00:00\" comment=\"\\B6\\A8\\CA\\B1\\B9\\D8\\BB\\FA\" disabled=no";

}  // namespace

TEST(AdminAccountPage, ChecksInOrderThenOneLine) {
    struct Case {
        std::string password;
        int level;
        std::string message, line;
    };
    const std::string line = "/ user add name=velmora password=";
    const std::vector<Case> cases = {
        {"", 0, "密码不能为空!", ""},
        {"", 3, "密码不能为空!", ""},
        {"pw", 0, "请选择用户等级!!", ""},
        {" s3cret ", 3, "", line + "s3cret group=read address=0.0.0.0/0 comment=\"ADMIN-VELMORA\""},
        {"pw", 1, "", line + "pw group=full address=0.0.0.0/0 comment=\"ADMIN-VELMORA\""},
        {"pw", 2, "", line + "pw group=write address=0.0.0.0/0 comment=\"ADMIN-VELMORA\""},
        {"\u3000 ", 1, "", line + " group=full address=0.0.0.0/0 comment=\"ADMIN-VELMORA\""},
    };
    for (const Case& c : cases) {
        for (const char* button : {"按钮_系统_2x生成", "按钮_系统_3x生成"}) {
            PageFixture p("admin_account");
            // Marker text: a refused press must leave it standing, and a good one must replace it.
            p.state.write_output("before");
            p.set("admin_password", c.password);
            p.state.at("admin_level").index = c.level;
            p.press(button);
            if (c.message.empty()) {
                EXPECT_TRUE(p.dialogs.shown.empty());
                EXPECT_EQ(p.state.output(), c.line);
            } else {
                expect_one_message(p, c.message);
                EXPECT_EQ(p.state.output(), "before");
            }
        }
    }
}

TEST(AdminAccountPage, LevelComboAndOtherFields) {
    PageFixture p("admin_account");
    const auto& combo = p.page.controls[static_cast<std::size_t>(p.page.find("组合框_系统_等级"))];
    // The order of the items is part of the behaviour, because the generator goes by index: 1
    // writes group=full, 2 write and 3 read. Item 0 is the prompt and is refused with a message.
    EXPECT_EQ(combo.items, (std::vector<std::string>{"请选择等级", "超级管理员", "可写管理", "只读管理员"}));
    EXPECT_EQ(p.state.index("admin_level"), 0);

    p.set("admin_password", "pw");
    // Only the password and the level are checked, so a blank user name goes through and gives an
    // empty "name=".
    p.set("admin_user", " ");
    p.set("admin_comment", " a b ");
    p.set("admin_address", "192.168.0.0/24");
    p.state.at("admin_level").index = 2;
    p.press("按钮_系统_2x生成");
    EXPECT_EQ(p.state.output(), "/ user add name= password=pw group=write address=192.168.0.0/24 comment=\"a b\"");

    p.state.at("admin_level").index = -1;  // no item selected: emptied, silently
    p.press("按钮_系统_2x生成");
    EXPECT_EQ(p.state.output(), "");
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(SchedulePage, DefaultLinesOfBothGroups) {
    PageFixture p("schedule");
    p.press("按钮_关机_生成2x");
    EXPECT_EQ(p.state.output(), shutdown_default);
    p.press("按钮_关机_生成3x");
    EXPECT_EQ(p.state.output(), shutdown_default);
    p.press("按钮_重启_生成3x");  // the same output box: the last press wins
    EXPECT_EQ(p.state.output(),
              "/ system scheduler add name=\"Timing Shutdown\" on-event=\"/ system reboot\" start-date=Jan/01/1970 "
              "start-time=\"07:30:00\" interval=\"1d 00:00:00\" comment=\"\\B6\\A8\\CA\\B1\\D6\\D8\\C6\\F4\" disabled=no");
    // Kept before the next press so that the 2x text can be compared with the 3x one. On these
    // buttons the reboot entry has the shutdown entry's default name; on-event and comment are
    // what differ.
    const std::string reboot = p.state.output();
    p.press("按钮_重启_生成2x");
    EXPECT_EQ(p.state.output(), reboot);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(SchedulePage, GroupsReadTheirOwnFields) {
    PageFixture p("schedule");
    // Only the reboot group's fields change here. The shutdown press must still give its default
    // line, and the reboot press must pick up all four values, with the blanks around name and
    // interval trimmed.
    p.set("reboot_schedule_name", " nightly ");
    p.set("reboot_start_date", "2010/12/25");
    p.set("reboot_interval", " 7d 00:00:00 ");
    p.set("reboot_run_time", "03:00:00");
    p.press("按钮_关机_生成2x");
    EXPECT_EQ(p.state.output(), shutdown_default);
    p.press("按钮_重启_生成2x");
    EXPECT_EQ(p.state.output(),
              "/ system scheduler add name=\"nightly\" on-event=\"/ system reboot\" start-date=Dec/25/2010 "
              "start-time=\"03:00:00\" interval=\"7d 00:00:00\" comment=\"\\B6\\A8\\CA\\B1\\D6\\D8\\C6\\F4\" disabled=no");
}

TEST(SchedulePage, StartDateChecksAndRewriting) {
    const std::string wrong_length = "开始日期格式不对，格式应为：\"1970/01/01\"";
    const std::string too_few_parts = "开始日期格式不对,请正确输入开始日期";
    // An empty message marks a row that must produce a line; routeros_date is then the expected
    // start-date value, quotes included.
    struct Case {
        std::string date, message, routeros_date;
    };
    // The trimmed text must be ten characters long, and is then split at the slashes into at least
    // three parts. A last empty part does not count, so "2010/1234/" is refused, but an empty
    // middle one does. Parts are taken as year, month, day by position: "10/01/2010" gives month
    // 01, day 2010, year 10, hence Jan/2010/10, and parts after the third are ignored. The month
    // is read as a number from its front, so "1a" is January; 13, 00 or a word gives an empty
    // month name.
    const std::vector<Case> cases = {
        {"1970-01-01", too_few_parts, ""},
        {"2010/1234/", too_few_parts, ""},
        {"1970/1/1", wrong_length, ""},
        {"", wrong_length, ""},
        {"1970/01/011", wrong_length, ""},
        {"2010/二/05", wrong_length, ""},  // nine characters, though ten GBK bytes
        {" 1970/01/01 ", "", "Jan/01/1970"},
        {"2010/12/25", "", "Dec/25/2010"},
        {"2010/13/01", "", "/01/2010"},
        {"2010/00/01", "", "/01/2010"},
        {"2010/二月/05", "", "/05/2010"},
        {"2010/1a/05", "", "Jan/05/2010"},
        {"10/01/2010", "", "Jan/2010/10"},
        {"1/2/3/4/56", "", "Feb/3/1"},
        {"2010/ 6/ 5", "", "\"Jun/ 5/2010\""},  // quoted: a bare blank would end the value
        {"2010//0101", "", "/0101/2010"},
    };
    for (const Case& c : cases) {
        PageFixture p("schedule");
        p.state.write_output("before");
        p.set("shutdown_start_date", c.date);
        p.press("按钮_关机_生成2x");
        if (c.message.empty()) {
            EXPECT_TRUE(p.dialogs.shown.empty()) << c.date;
            const std::string& out = p.state.output();
            // 11 is the length of "start-date=". The slice runs to " start-time" and not to the
            // next blank, because a quoted date can hold blanks itself.
            const auto start = out.find("start-date=") + 11;
            EXPECT_EQ(out.substr(start, out.find(" start-time") - start), c.routeros_date) << c.date;
        } else {
            expect_one_message(p, c.message);
            EXPECT_EQ(p.state.output(), "before") << c.date;
        }
    }
}

TEST(SystemToolsPage, RenameAndBackupByName) {
    PageFixture p("system_tools");
    p.press("按钮_修改ROS计算机名");
    EXPECT_EQ(p.state.output(), "/ system identity set name=\"velmoraRouterOS\"");
    // Blanks are trimmed to an empty name, which is written without any message.
    p.set("router_name", "  ");
    p.press("按钮_修改ROS计算机名");
    EXPECT_EQ(p.state.output(), "/ system identity set name=\"\"");

    // The box for removing the old backup is ticked by default, so the remove line comes before
    // the save line. Once it is cleared below, only the save is left.
    p.press("按钮_备份_为备份名称");
    EXPECT_EQ(p.state.output(), "/ file remove velmoraBak.backup\r\n/ system backup save name=velmoraBak");
    p.state.set_checked("remove_old_backup", false);
    p.set("backup_name", " bak1 ");
    p.press("按钮_备份_为备份名称");
    EXPECT_EQ(p.state.output(), "/ system backup save name=bak1");
    p.press("按钮_备份_还原_备份名称");
    EXPECT_EQ(p.state.output(), "system backup load name=bak1");
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(SystemToolsPage, BackupByTodaysDate) {
    struct Case {
        orvex::Date today;
        bool remove_old;
        std::string output;
    };
    // Year, month and day are joined without leading zeros: 2010, 2, 5 becomes 201025, and 2031,
    // 10, 1 becomes 2031101.
    const std::vector<Case> cases = {
        {{2010, 2, 5}, true, "/ file remove 201025.backup\r\n/ system backup save name=201025"},
        {{2010, 2, 5}, false, "/ system backup save name=201025"},
        {{2010, 12, 25}, true, "/ file remove 20101225.backup\r\n/ system backup save name=20101225"},
        {{2031, 10, 1}, false, "/ system backup save name=2031101"},
    };
    for (const Case& c : cases) {
        // The fixture takes today's date as its second argument, so the expected names do not
        // depend on the clock.
        PageFixture p("system_tools", c.today);
        p.state.set_checked("remove_old_backup", c.remove_old);
        p.press("按钮_备份_为日期");
        EXPECT_EQ(p.state.output(), c.output);
    }
}

TEST(SystemToolsPage, RestoreByDateAsksAndTakesTheAnswerAsTyped) {
    PageFixture p("system_tools", {2010, 2, 5});
    // One answer for two presses: the first press takes it, and the second finds none left, which
    // counts as a cancel and leaves "name=" empty. The answer is not trimmed, so its blanks force
    // the quotes.
    p.dialogs.input_answers.push_back(std::string(" 2009111 "));
    p.press("按钮_备份_还原_备份日期");
    ASSERT_EQ(p.dialogs.inputs.size(), 1u);
    EXPECT_EQ(p.dialogs.inputs[0].prompt, "请输入您备份时的日期\r\n格式为:年月日\r\n例如:201025");
    EXPECT_EQ(p.dialogs.inputs[0].caption, std::string("请输入日期 ") + orvex::program_facts::date_box_address);
    // The box is filled in beforehand with today's date in the same unpadded form that the backup
    // by date uses as its name, so accepting it restores a backup made today.
    EXPECT_EQ(p.dialogs.inputs[0].initial, "201025");
    EXPECT_EQ(p.state.output(), "system backup load name=\" 2009111 \"");

    p.press("按钮_备份_还原_备份日期");  // cancelled
    EXPECT_EQ(p.state.output(), "system backup load name=");
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(SystemToolsPage, CloseConnectionEntries) {
    PageFixture p("system_tools");
    // The 2x form escapes the square brackets inside on-event and breaks the command over lines
    // with a backslash before each CRLF. The 3x form is one line with bare brackets. Both
    // backslashes are doubled here for C++.
    p.press("按钮_删除_2xclose");
    EXPECT_EQ(p.state.output(),
              "/ system scheduler add name=\"del_close\" on-event=\"/ip firewall connection remove \\[/ip \\\r\n"
              "    firewall connection find tcp-state=close\\]\" start-date=jan/01/1970 \\\r\n"
              "    start-time=00:00:00 interval=1m comment=\"\" disabled=no");
    p.press("按钮_删除_3xclose");
    EXPECT_EQ(p.state.output(),
              "/ system scheduler add name=\"del_close\" on-event=\"/ip firewall connection remove [/ip firewall "
              "connection find tcp-state=close]\" start-date=jan/01/1970 start-time=00:00:00 interval=1m "
              "comment=\"\" disabled=no");
}

TEST(SystemToolsPage, EachFixedCommandButtonWritesItsCommand) {
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"按钮_其它_监控cpu", "/ system resource monitor"},
        {"按钮_其它_恢复默认安装", "/  system reset"},
        {"按钮_映射_固定生成2x14", "/ system license print"},
        {"按钮_映射_固定生成2x13", "/ ip address print"},
        {"按钮_其它_查看网络连接", "/ ip firewall connection print"},
        {"按钮_其它_查看系统时间", "/ system clock print"},
        {"按钮_其它_查看系统组件包安装情况", "/ system package print"},
        {"按钮_其它_查看网卡情况", "/ interface print"},
        {"按钮_其它_路由重启", "/ system reboot"},
        {"按钮_其它_查看系统常规信息", "/ system resource print"},
        {"按钮_其它_查看系统管理员列表", "/ user print"},
        {"按钮_其它_查看网关配置情况", "/ ip route print"},
        {"按钮_其它_路由关机", "/ system shutdown"},
        {"按钮_其它_查看pci", "/ system resource pci print"},
        {"按钮_其它_查看系统日志", "/ log print"},
        {"按钮_其它_查看防火墙配置情况", "/ ip firewall filter print"},
    };
    PageFixture p("system_tools");
    for (const auto& [control, command] : commands) {
        // Rewritten before each press, since the page is shared by all rows: a button that did
        // nothing would otherwise show the text of the row before it.
        p.state.write_output("previous");
        p.press(control);
        EXPECT_EQ(p.state.output(), command) << control;
    }
}

TEST(AdminAccountPage, CurrentFamiliesWriteThePlainPathAndQuoteAwkwardValues) {
    struct Case {
        std::string user, password, comment, line;
    };
    // Name and password are quoted only when a character calls for it, while the comment is quoted
    // in both rows. Inside quotes a dollar sign and a double quote get a backslash, as RouterOS
    // would otherwise start a variable or end the value there.
    const std::vector<Case> cases = {
        {"velmora", "pw", "ADMIN-VELMORA",
         "/user add name=velmora password=pw group=full address=0.0.0.0/0 comment=\"ADMIN-VELMORA\""},
        {"a b;c", "p;w$x", "say \"hi\"",
         "/user add name=\"a b;c\" password=\"p;w\\$x\" group=full address=0.0.0.0/0 comment=\"say \\\"hi\\\"\""},
    };
    for (const Case& c : cases) {
        for (const char* button : {"按钮_系统_生成6x", "按钮_系统_生成7x"}) {
            PageFixture p("admin_account");
            p.set("admin_user", c.user);
            p.set("admin_password", c.password);
            p.set("admin_comment", c.comment);
            p.state.at("admin_level").index = 1;
            p.press(button);
            EXPECT_EQ(p.state.output(), c.line) << button;
        }
    }
    PageFixture p("admin_account");  // the same checks come first
    p.press("按钮_系统_生成7x");
    expect_one_message(p, "密码不能为空!");
}

// The entries need the scheduler: the first line says so and 7.X checks it.
// The reboot entry, still on the page's one default name, gets its own.
TEST(SchedulePage, CurrentFamiliesWriteTheirOwnStartDates) {
    // The part after the start date is the same for the 6.X and 7.X shutdown entries, so the two
    // expectations below differ only in the check line and the date form.
    const std::string tail =
        " start-time=\"07:30:00\" interval=\"1d 00:00:00\" comment=\"\\B6\\A8\\CA\\B1\\B9\\D8\\BB\\FA\" disabled=no";
    const std::string note = "# Needs device-mode scheduler=yes (RouterOS 7.17+)\r\n";
    // Taken from the generator itself: this test settles where the check stands, right after the
    // note, and not how it is worded.
    const std::string check = orvex::gen::router::device_mode_check("scheduler") + "\r\n";
    PageFixture p("schedule");
    p.press("按钮_关机_生成6x");
    EXPECT_EQ(p.state.output(), note + "/system scheduler add name=\"Timing Shutdown\" on-event=\"/system shutdown\" "
                                "start-date=Jan/01/1970" + tail);
    p.press("按钮_关机_生成7x");
    EXPECT_EQ(p.state.output(), note + check + "/system scheduler add name=\"Timing Shutdown\" on-event=\"/system shutdown\" "
                                "start-date=1970-01-01" + tail);
    p.press("按钮_重启_生成7x");
    EXPECT_EQ(p.state.output(),
              note + check +
              "/system scheduler add name=\"Timing Reboot\" on-event=\"/system reboot\" start-date=1970-01-01 "
              "start-time=\"07:30:00\" interval=\"1d 00:00:00\" comment=\"\\B6\\A8\\CA\\B1\\D6\\D8\\C6\\F4\" disabled=no");

    struct Case {
        std::string date, v7;
    };
    // The 7.X date is year-month-day with a two-digit month: "1a" reads as 1 and becomes 01, while
    // 13 leaves the month empty, as in "2010--01". The day is copied as typed, so " 5" keeps its
    // blank and the whole date is quoted.
    const std::vector<Case> dates = {
        {"2010/12/25", "2010-12-25"}, {"2010/1a/05", "2010-01-05"}, {"2010/13/01", "2010--01"},
        {"2010/ 6/ 5", "\"2010-06- 5\""},
    };
    for (const Case& c : dates) {
        PageFixture q("schedule");
        q.set("reboot_start_date", c.date);
        q.press("按钮_重启_生成7x");
        const std::string& out = q.state.output();
        const auto start = out.find("start-date=") + 11;
        EXPECT_EQ(out.substr(start, out.find(" start-time") - start), c.v7) << c.date;
    }
}

TEST(SchedulePage, AwkwardValuesStayInsideTheirQuotes) {
    PageFixture p("schedule");
    p.set("shutdown_schedule_name", "a\"; /system reset-configuration");
    p.set("shutdown_run_time", "$t");
    p.press("按钮_关机_生成7x");
    // The typed quote is escaped, so the semicolon after it stays inside the name. The CRLF at the
    // start of the search text shows that the add command begins a line of its own.
    EXPECT_NE(p.state.output().find(
                  "\r\n/system scheduler add name=\"a\\\"; /system reset-configuration\" on-event=\"/system shutdown\" "),
              std::string::npos)
        << p.state.output();
    EXPECT_NE(p.state.output().find(" start-time=\"\\$t\" "), std::string::npos);
}

TEST(SystemToolsPage, CurrentFamiliesOfRenameBackupRestoreAndCloseConnections) {
    struct Case {
        std::string button, v6, v7;
    };
    // Buttons are given as stems, to which the loop adds 6x or 7x. Only the connection entry
    // differs between the families, in its start date: jan/01/1970 against 1970-01-01.
    const std::vector<Case> cases = {
        {"按钮_修改ROS计算机名", "/system identity set name=\"velmoraRouterOS\"",
         "/system identity set name=\"velmoraRouterOS\""},
        {"按钮_备份_生成", "/file remove [find where name=velmoraBak.backup]\r\n/system backup save name=velmoraBak",
         "/file remove [find where name=velmoraBak.backup]\r\n/system backup save name=velmoraBak"},
        {"按钮_还原_生成", "/system backup load name=velmoraBak", "/system backup load name=velmoraBak"},
        {"按钮_删除_close",
         "/system scheduler add name=del_close on-event=\"/ip firewall connection remove [/ip firewall connection "
         "find where tcp-state=close]\" start-date=jan/01/1970 start-time=00:00:00 interval=1m disabled=no",
         "/system scheduler add name=del_close on-event=\"/ip firewall connection remove [/ip firewall connection "
         "find where tcp-state=close]\" start-date=1970-01-01 start-time=00:00:00 interval=1m disabled=no"},
    };
    // The scheduler entry needs the scheduler: the first line says so and
    // 7.X checks it.
    const std::string note = "# Needs device-mode scheduler=yes (RouterOS 7.17+)\r\n";
    const std::string check = orvex::gen::router::device_mode_check("scheduler") + "\r\n";
    for (const Case& c : cases) {
        // Only this button writes a scheduler entry; the others must come without the note and the
        // check.
        const bool scheduled = c.button == "按钮_删除_close";
        PageFixture p("system_tools");
        p.press(c.button + "6x");
        EXPECT_EQ(p.state.output(), (scheduled ? note : "") + c.v6) << c.button;
        p.press(c.button + "7x");
        EXPECT_EQ(p.state.output(), (scheduled ? note + check : "") + c.v7) << c.button;
    }
}

TEST(SystemToolsPage, AwkwardNamesStayOneValue) {
    PageFixture p("system_tools");
    p.set("router_name", "my \"router\"");
    // The file name is quoted as one value together with its ending: "bak 1;x.backup", not a
    // quoted name with .backup behind it.
    p.set("backup_name", "bak 1;x");
    p.press("按钮_修改ROS计算机名7x");
    EXPECT_EQ(p.state.output(), "/system identity set name=\"my \\\"router\\\"\"");
    p.press("按钮_修改ROS计算机名");
    EXPECT_EQ(p.state.output(), "/ system identity set name=\"my \\\"router\\\"\"");
    p.press("按钮_备份_生成7x");
    EXPECT_EQ(p.state.output(),
              "/file remove [find where name=\"bak 1;x.backup\"]\r\n/system backup save name=\"bak 1;x\"");
    p.press("按钮_备份_为备份名称");
    EXPECT_EQ(p.state.output(), "/ file remove \"bak 1;x.backup\"\r\n/ system backup save name=\"bak 1;x\"");
    p.state.set_checked("remove_old_backup", false);
    p.press("按钮_备份_生成6x");
    EXPECT_EQ(p.state.output(), "/system backup save name=\"bak 1;x\"");
    p.press("按钮_还原_生成6x");
    EXPECT_EQ(p.state.output(), "/system backup load name=\"bak 1;x\"");
}

// The sheet shows the router's state when pasted; reboot, shutdown and reset
// stand in it as comments.
TEST(SystemToolsPage, FixedCommandSheetOfTheCurrentFamilies) {
    const std::string v7 = orvex::test::data_file("pages/system_tools_sheet_7x.rsc");
    PageFixture p("system_tools");
    p.press("按钮_其它_生成7x");
    EXPECT_EQ(p.state.output(), v7);
    p.press("按钮_其它_生成6x");
    std::string v6 = v7;
    // The 6.X sheet is derived from the stored 7.X one: the first "hardware", eight letters,
    // becomes "pci" and every other byte must agree. If the word left the stored file, find would
    // give npos and replace would throw, failing the test.
    v6.replace(v6.find("hardware"), 8, "pci");
    EXPECT_EQ(p.state.output(), v6);
}
