/*
 * Works the address blocking and connection limit pages through their fields and buttons and
 * compares the scripts written to the output boxes. Input shown in red raises a question, and the
 * answers to such questions are queued in the recorded dialogs before the button is pressed. Each
 * test builds its own page, so no answer, field or script passes from one test to another.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/page_driver.h"

using orvex::shell::MainWindow;

namespace {

using FirewallPage = orvex::test::PageDriver;

}  // namespace

TEST(PortIpBlockingWindow, BatchPutsTheFixedListNameBackInTheField) {
    FirewallPage p("port_ip_blocking");
    p.find<QPlainTextEdit>("编辑框_另类封ip列表")->setPlainText("58.60.13.38\n\n10.0.0.0/8\n");
    p.find<QLineEdit>("编辑框_另类封ip_IP列表定议名称")->setText("MyList");
    // Everything up to the next press depends on this box being off: only then is the typed name
    // given up for the fixed one.
    ASSERT_FALSE(p.find<QCheckBox>("选择框_另类封ip_是否")->isChecked());
    p.dialogs.answers = {orvex::answer::yes, orvex::answer::yes};  // the empty line is red: "仍然生成", twice
    p.press("按钮_另类封ip_生成");
    EXPECT_EQ(p.find<QLineEdit>("编辑框_另类封ip_IP列表定议名称")->text(), "velmoralmList");
    // The empty middle line is not dropped: it gives an entry with nothing after "address=". The
    // line break at the end of the input adds no fourth entry.
    EXPECT_EQ(p.find<QPlainTextEdit>("编辑框_另类封ip_输出")->toPlainText(),
              "/ ip firewall address-list add address=58.60.13.38 list=\"velmoralmList\" disabled=no\n"
              "/ ip firewall address-list add address= list=\"velmoralmList\" disabled=no\n"
              "/ ip firewall address-list add address=10.0.0.0/8 list=\"velmoralmList\" disabled=no\n");

    p.find<QCheckBox>("选择框_另类封ip_是否")->setChecked(true);
    // The first press overwrote the field, so the name has to be typed again to show that a ticked
    // box keeps it.
    p.find<QLineEdit>("编辑框_另类封ip_IP列表定议名称")->setText("MyList");
    // The list still holds its empty line here, so the answers queued above have to last for this
    // press as well.
    p.press("按钮_另类封ip_生成");
    EXPECT_EQ(p.find<QLineEdit>("编辑框_另类封ip_IP列表定议名称")->text(), "MyList");
    EXPECT_TRUE(p.find<QPlainTextEdit>("编辑框_另类封ip_输出")->toPlainText().contains("list=\"MyList\""));
}

TEST(PortIpBlockingWindow, TodaysFamiliesBatchWritesFullMenuWords) {
    FirewallPage p("port_ip_blocking");
    p.find<QPlainTextEdit>("编辑框_另类封ip列表")->setPlainText("58.60.13.38\n10.0.0.0/8 x\n");
    p.find<QLineEdit>("编辑框_另类封ip_IP列表定议名称")->setText("MyList");
    EXPECT_EQ(p.find<QPushButton>("按钮_另类封ip_批量生成7x")->text(), "生成7.X系列脚本");
    p.dialogs.answers = {orvex::answer::yes};  // "10.0.0.0/8 x" is red: "仍然生成"
    p.press("按钮_另类封ip_批量生成7x");
    EXPECT_EQ(p.find<QLineEdit>("编辑框_另类封ip_IP列表定议名称")->text(), "velmoralmList");
    // The value with a space is written in quotes so that RouterOS reads it as one value; the
    // plain address stays bare. Unlike the older form, the menu path has no space after the slash.
    EXPECT_EQ(p.find<QPlainTextEdit>("编辑框_另类封ip_输出")->toPlainText(),
              "/ip firewall address-list add address=58.60.13.38 list=\"velmoralmList\" disabled=no\n"
              "/ip firewall address-list add address=\"10.0.0.0/8 x\" list=\"velmoralmList\" disabled=no\n");
}

TEST(PortIpBlockingWindow, ClearEmptiesOnlyTheBatchField) {
    FirewallPage p("port_ip_blocking");
    p.find<QPlainTextEdit>("编辑框_另类封ip列表")->setPlainText("58.60.13.38");
    p.press("按钮_另类封ip_生成");
    const QString generated = p.find<QPlainTextEdit>("编辑框_另类封ip_输出")->toPlainText();
    // Without this, two empty boxes would compare equal at the end and the test would prove
    // nothing.
    ASSERT_FALSE(generated.isEmpty());
    p.press("按钮_另类封ip_清空");
    EXPECT_TRUE(p.find<QPlainTextEdit>("编辑框_另类封ip列表")->toPlainText().isEmpty());
    EXPECT_EQ(p.find<QPlainTextEdit>("编辑框_另类封ip_输出")->toPlainText(), generated);
}

TEST(ConnectionLimitWindow, LoneAddressWithCommaIsStillExcluded) {
    FirewallPage p("connection_limit");
    p.find<QLineEdit>("编辑框_tcp_排除ip")->setText("192.168.0.250,");
    p.dialogs.answers = {orvex::answer::yes};  // the trailing comma is red: "仍然生成"
    p.press("按钮_tcp_3x生成1");
    const QStringList lines = p.find<QPlainTextEdit>("编辑框_tcp输出")->toPlainText().split('\n');
    // Two lines exactly: one list entry for the address and one filter rule. The empty piece after
    // the comma adds no entry of its own.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "/ ip firewall address-list add address=192.168.0.250 list=velmoraTcpList disabled=no");
    EXPECT_TRUE(lines[1].startsWith("/ ip firewall filter add chain=forward src-address=192.168.0.0/255.255.255.0 "));
}
