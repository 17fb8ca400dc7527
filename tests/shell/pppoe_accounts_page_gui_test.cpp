/*
 * Presses buttons of the PPPoE accounts page in a real main window and reads the results from its
 * check boxes, its output box and the recorded messages. Widgets are found by name on the page.
 * Each test points the run directory at a temporary folder before the first press, because a press
 * can write its log there. One test follows a batch whose missing choice is corrected by the
 * press, the other the commands written for the 6.X and 7.X releases.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using orvex::shell::MainWindow;

TEST(PppoeAccountsPageWindow, CorrectedListBoxesStayCheckedAfterABatch) {
    QTemporaryDir run_dir;
    ASSERT_TRUE(run_dir.isValid());
    orvex::test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
    window.environment().run_directory = run_dir.path().toStdString();
    window.select_page("pppoe_accounts");
    QWidget* page = window.page("pppoe_accounts");
    const auto box = [&](const char* name) { return orvex::test::named_child<QCheckBox>(*page, QString::fromUtf8(name)); };
    // Two pairs, digits and letters, for the account and for the password. All four are cleared so
    // that the result does not hang on what the page ticks at its start.
    const char* const lists[] = {"选择框_添加PPPOE帐号_数字", "选择框_添加PPPOE帐号_英文",
                                 "选择框_添加PPPOE密码_数字一", "选择框_添加PPPOE密码_英文一"};
    for (const char* name : lists) {
        ASSERT_NE(box(name), nullptr) << name;
        box(name)->setChecked(false);
    }
    box("选择框_添加PPPOE帐号_数字")->setChecked(true);  // account digits, no password list

    orvex::test::named_child<QPushButton>(*page, "按钮_添加PPPOE帐号_自定义脚本生成2x")->click();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "必须选择帐号和密码各一项!\r\n否则无法生成!!");
    EXPECT_TRUE(box("选择框_添加PPPOE帐号_数字")->isChecked());
    EXPECT_FALSE(box("选择框_添加PPPOE帐号_英文")->isChecked());
    // Nothing in the test ticks this box: the press did, to make up for the missing password
    // choice.
    EXPECT_TRUE(box("选择框_添加PPPOE密码_数字一")->isChecked());
    EXPECT_FALSE(box("选择框_添加PPPOE密码_英文一")->isChecked());
    const QString out = orvex::test::named_child<QPlainTextEdit>(*page, "编辑框_输出_添加PPPOE帐号")->toPlainText();
    // The message does not end the press; with the corrected choice it goes on and writes ten
    // accounts.
    EXPECT_EQ(out.count("service=pppoe profile=PPPoE_Profile"), 10);
    EXPECT_TRUE(QDir(run_dir.path()).exists("log/log.TXT"));
}

TEST(PppoeAccountsPageWindow, TodaysFamiliesButtonsWriteFullMenuWords) {
    QTemporaryDir run_dir;
    ASSERT_TRUE(run_dir.isValid());
    orvex::test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
    window.environment().run_directory = run_dir.path().toStdString();
    window.select_page("pppoe_accounts");
    QWidget* page = window.page("pppoe_accounts");
    const auto button = [&](const char* name) { return orvex::test::named_child<QPushButton>(*page, QString::fromUtf8(name)); };
    const auto output = [&] {
        return orvex::test::named_child<QPlainTextEdit>(*page, "编辑框_输出_添加PPPOE帐号")->toPlainText();
    };
    for (const char* name : {"按钮_添加PPPOE帐号_生成6x", "按钮_添加PPPOE帐号_生成7x",
                             "按钮_添加PPPOE帐号_自定义脚本生成6x", "按钮_添加PPPOE帐号_自定义脚本生成7x"})
        ASSERT_NE(button(name), nullptr) << name;
    // Unquoted, the space and the semicolon would break up the command, so the password must come
    // out whole between its quotes.
    orvex::test::named_child<QLineEdit>(*page, "编辑框_添加PPPOE帐号_密码")->setText("pa ss;word");
    button("按钮_添加PPPOE帐号_生成7x")->click();
    EXPECT_EQ(output(), "/ppp secret add name=\"VELMORA\" password=\"pa ss;word\" service=pppoe profile=PPPoE_Profile");
    button("按钮_添加PPPOE帐号_自定义脚本生成6x")->click();
    // With the multiline option ^ matches at each line's start, so ten separate commands are
    // needed, each name with six word characters between VELMORA and @velmora.
    EXPECT_EQ(output().count(QRegularExpression("^/ppp secret add name=\"VELMORA\\w{6}@velmora\" ",
                                                QRegularExpression::MultilineOption)),
              10);
    EXPECT_TRUE(dialogs.shown.empty());
}
