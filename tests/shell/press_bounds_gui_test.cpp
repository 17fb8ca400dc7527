// The window presses through the same checked entry as the command line: a
// value out of bounds is refused with a word, and no script or file results.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "support/page_driver.h"

namespace {

using orvex::test::PageDriver;

TEST(PressBoundsWindow, ANegativeCountIsRefusedAndWritesNothing) {
    QTemporaryDir run_dir;
    ASSERT_TRUE(run_dir.isValid());
    PageDriver p("pppoe_accounts");
    p.window.environment().run_directory = run_dir.path().toStdString();
    p.type("编辑框_添加PPPOE帐号_每次生成", "-5");

    p.press("按钮_添加PPPOE帐号_自定义脚本生成7x");

    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, "\"此次生成帐号数量\"不能是负数。");
    EXPECT_EQ(p.find<QPlainTextEdit>("编辑框_输出_添加PPPOE帐号")->toPlainText(), "");
    EXPECT_FALSE(QDir(run_dir.path()).exists("log"));

    // The same page with a count it can take presses as before.
    p.type("编辑框_添加PPPOE帐号_每次生成", "2");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成7x");
    EXPECT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.find<QPlainTextEdit>("编辑框_输出_添加PPPOE帐号")->toPlainText().count("/ppp secret add"), 2);
}

// The box is counted as it is stored, with CR LF line breaks: text that fits
// the bound only with the widget's bare LF is still too long.
TEST(PressBoundsWindow, ABoxOverItsBoundAsStoredIsRefused) {
    PageDriver p("port_ip_blocking");
    const QString line = "10.0.0.1\n";
    const int lines = 116'000;  // 1,044,000 characters in the widget, 1,160,000 stored
    ASSERT_LT(line.size() * lines, 1 << 20);
    p.find<QPlainTextEdit>("编辑框_另类封ip列表")->setPlainText(line.repeated(lines));

    p.press("按钮_另类封ip_批量生成7x");

    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text,
              "\"每一行一个IP,支持192.168.0.0/24格式,2.9.x/3.x通用\"的内容太长,最多 1048576 个字符。");
    EXPECT_EQ(p.find<QPlainTextEdit>("编辑框_另类封ip_输出")->toPlainText(), "");
}

}  // namespace
