// Checks as you type: real fields, offscreen, get a red frame and the
// reason as their tooltip while the value lacks its form, and lose both when
// it fits again. Presses never look at the findings.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "support/page_driver.h"
#include "support/recording.h"

namespace {

using orvex::test::PageDriver;

// One row drives one field through a whole round: the bad value must bring the frame and exactly
// this reason, then the good value must clear both. The strings are UTF-8 and are decoded before
// they meet Qt text.
struct TypedCase {
    std::string page;
    const char* field;  // control name of a single-line field
    const char* bad;
    const char* reason;
    const char* good;
};

const TypedCase typed_cases[] = {
    {"single_line_static", "编辑框_安装_固定ip", "192.168.0.300", "不是有效的IP地址(如 192.168.0.1)", "192.168.0.30"},
    {"single_line_static", "编辑框_安装_子网掩码", "abc", "不是有效的子网掩码或掩码位数(如 255.255.255.0 或 24)", "24"},
    {"single_line_static", "编辑框_安装_TCPMSS值", "14x0", "应为不带符号的整数", "1400"},
    {"single_line_static", "编辑框_安装_外网网卡", "", "不能为空", "ether9"},
    {"queues", "编辑框_IP", "192.168", "应为IP地址的前三段(如 192.168.0)", "10.0.1"},
    {"queues", "编辑框_下载", "2M", "应为数字(如 100 或 12.5)", "2048"},
    {"arp_binding", "编辑框_ARP_MAC", "zz-12-xx", "不是有效的MAC地址(如 00:0C:29:12:34:56)", "00-0c-29-ab-cd-ef"},
    {"port_mapping", "编辑框_映射_固定外网端口", "80-", "不是有效的端口或端口范围(如 80 或 8000-8080,8443)", "8000-8080"},
    {"pppoe_server", "编辑框_pppoe_IP地址池", "10.0.0.9-10.0.0.2", "不是有效的IP地址段(如 192.168.0.1-192.168.0.100)",
     "10.0.0.2-10.0.0.9"},
    {"pppoe_server", "编辑框_pppoe_空闲超时", "5 minutes", "不是有效的时间(如 00:00:30、1d 00:00:00 或 30s)", "5m"},
    {"schedule", "编辑框_关机_开始日期", "1970/02/30", "不是有效的日期(如 1970/01/01)", "1972/02/29"},
    {"schedule", "编辑框_重启_运行时间", "24:00:00", "不是有效的时刻(如 07:30:00)", "23:59:59"},
    {"wireguard", "编辑框_WireGuard_监听端口", "0", "端口应为1到65535的整数", "51820"},
};

// Judges by the widget's own style sheet, so it sees a frame only while that sheet mentions a
// border.
bool framed(const QWidget* w) { return w->styleSheet().contains("border"); }

// Sends key events, so the field changes as it does under a user's hands. Backspace on the
// selection empties it first; with an empty text no key follows and the field stays empty, which
// the "不能为空" row relies on.
void retype(QLineEdit* e, const char* text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromUtf8(text));
}

}  // namespace

TEST(ValueCheckWindow, TypedValuesGetAFrameAndTheReasonUntilTheyFit) {
    for (const TypedCase& c : typed_cases) {
        SCOPED_TRACE(c.field);
        // A fresh page for each row keeps one row's typing out of the next.
        PageDriver p(c.page);
        auto* e = p.find<QLineEdit>(c.field);
        EXPECT_FALSE(framed(e));  // every default fits
        EXPECT_EQ(e->toolTip(), "");

        retype(e, c.bad);
        // Had the field dropped a key, the frame would be judged on some other value than the
        // row's.
        EXPECT_EQ(e->text(), QString::fromUtf8(c.bad));
        EXPECT_TRUE(framed(e));
        EXPECT_EQ(e->toolTip(), QString::fromUtf8(c.reason));

        retype(e, c.good);
        EXPECT_FALSE(framed(e));
        // Stricter than framed(): no leftover style of any sort may remain.
        EXPECT_EQ(e->styleSheet(), "");
        EXPECT_EQ(e->toolTip(), "");
    }
}

TEST(ValueCheckWindow, TheFrameIsOnlyOnTheFieldThatLacksItsForm) {
    PageDriver p("single_line_static");
    retype(p.find<QLineEdit>("编辑框_安装_固定ip"), "abc");
    EXPECT_TRUE(framed(p.find<QLineEdit>("编辑框_安装_固定ip")));
    for (const char* other : {"编辑框_安装_外网ip", "编辑框_安装_子网掩码", "编辑框_安装_内网网卡"})
        EXPECT_FALSE(framed(p.find<QLineEdit>(other))) << other;
}

TEST(ValueCheckWindow, AMultiLineFieldNamesTheLine) {
    PageDriver p("port_ip_blocking");
    auto* box = p.find<QPlainTextEdit>("编辑框_另类封ip列表");
    EXPECT_FALSE(framed(box));
    box->setPlainText("58.60.13.38\n10.0.0.0/8\n10.0.0.0/40");
    EXPECT_TRUE(framed(box));
    EXPECT_EQ(box->toolTip(), "第3行不是有效的IP地址或网段(如 192.168.0.0/24)");
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "24");
    EXPECT_FALSE(framed(box));
    EXPECT_EQ(box->toolTip(), "");
}

TEST(ValueCheckWindow, ValuesAnActionWritesBackAreCheckedToo) {
    PageDriver p("multi_line_static_balance");
    auto* wan_ip = p.find<QLineEdit>("编辑框_多线固定IP负载均衡_IP地址");
    retype(wan_ip, "202.96.134.333");
    p.press("按钮_多线固定IP负载均衡_添加帐号");
    // The row already holds the bad address. A fitting value now clears the frame, so the one
    // expected after the row is chosen can only come from the write-back.
    retype(wan_ip, "202.96.134.1");
    ASSERT_FALSE(framed(wan_ip));
    // Choosing the row puts its entries back into the fields.
    auto* list = p.find<QTreeWidget>("超级列表框_多线固定IP负载发装列表");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(wan_ip->text(), "202.96.134.333");
    EXPECT_TRUE(framed(wan_ip));
    EXPECT_EQ(wan_ip->toolTip(), "不是有效的IP地址(如 192.168.0.1)");
}

// The window asks once before it writes from red fields; told "仍然生成",
// it writes what the core writes.
TEST(ValueCheckWindow, PressesWithFindingsAskThenWriteWhatTheCoreWrites) {
    // The same value goes in twice: typed into the widget called field, and set in the core under
    // key.
    struct Press {
        std::string page;
        const char* field;
        const char* key;
        const char* value;
        const char* button;
    };
    const Press presses[] = {
        {"single_line_static", "编辑框_安装_固定ip", "lan_ip", "192.168.0.300", "按钮_安装_生成2x"},
        {"single_line_static", "编辑框_安装_子网掩码", "lan_mask", "abc", "按钮_安装_生成7x"},
        {"arp_binding", "编辑框_ARP_MAC", "arp_mac", "zz-12-xx", "按钮_ARP_自定义脚本生成2x"},
        {"port_mapping", "编辑框_映射_固定外网端口", "map_wan_port", "90-80", "按钮_映射_固定生成2x"},
    };
    for (const Press& c : presses) {
        SCOPED_TRACE(c.button);
        PageDriver p(c.page);
        retype(p.find<QLineEdit>(c.field), c.value);
        ASSERT_TRUE(framed(p.find<QLineEdit>(c.field)));
        // Set before the press, because the question comes up while the press is still running.
        p.dialogs.answers = {orvex::answer::yes};
        p.press(c.button);
        ASSERT_FALSE(p.dialogs.shown.empty());
        EXPECT_EQ(p.dialogs.shown[0].yes_caption, "仍然生成");

        orvex::test::PageFixture core(c.page);
        core.set(c.key, c.value);
        core.press(c.button);
        // Without this, two empty outputs would compare equal and prove nothing.
        ASSERT_FALSE(core.state.output().empty());
        EXPECT_EQ(p.page->read().output(), core.state.output());
        // The value reaches the script as typed, for example 192.168.0.300.
        EXPECT_NE(core.state.output().find(c.value), std::string::npos);
        // The window's question is the one dialog the core doesn't show.
        EXPECT_EQ(p.dialogs.shown.size(), core.dialogs.shown.size() + 1);
    }
}
