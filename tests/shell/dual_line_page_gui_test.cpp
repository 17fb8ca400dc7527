/*
 * Drives the page for two carriers, Telecom and Netcom, and checks the scripts its buttons write.
 * The radio button chosen decides which DNS server comes first and which gateway is preferred for
 * the default route. Each press replaces the text of one shared output box, so a script needed for
 * a later comparison is copied before the next press. Every test builds its own page, so typed
 * fields and recorded dialogs last only within that test.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/page_driver.h"

using orvex::shell::MainWindow;

namespace {

struct DualLinePage : orvex::test::PageDriver {
    DualLinePage() : PageDriver("dual_line") {}
    // Reads the box afresh on each call; the string returned keeps its text when a later press
    // rewrites the box.
    QString output() const { return find<QPlainTextEdit>("编辑框_双线固定IP_输出")->toPlainText(); }
};

}  // namespace

TEST(DualLinePageWindow, SwitchingThePrimaryLineSwapsTheDnsAndTheRouteTable) {
    DualLinePage p;
    auto* telecom = p.find<QRadioButton>("单选框_电信");
    auto* netcom = p.find<QRadioButton>("单选框_网通");
    ASSERT_TRUE(telecom->isChecked());
    ASSERT_FALSE(netcom->isChecked());

    p.press("按钮_电信网通双线_脚本生成2x");
    const QString telecom_first = p.output();
    EXPECT_TRUE(telecom_first.endsWith(
        "/ ip dns set primary-dns=202.96.128.166 secondary-dns=202.102.152.3 "
        "allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w"));

    // One click is enough: the two buttons exclude each other, so Telecom is switched off by it.
    netcom->click();
    EXPECT_FALSE(telecom->isChecked());
    p.press("按钮_电信网通双线_脚本生成3x");
    const QString netcom_first = p.output();
    EXPECT_TRUE(netcom_first.endsWith(
        "/ ip dns set primary-dns=202.102.152.3 secondary-dns=202.96.128.166 "
        "allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w"));
    // only the DNS line changed
    EXPECT_EQ(telecom_first.section('\n', 0, 5), netcom_first.section('\n', 0, 5));

    p.find<QLineEdit>("编辑框_双线固定IP_电信网关")->setText(" 10.1.1.1 ");
    p.press("按钮_电信网通双线_路由表2x");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].title, "注意");
    const QStringList lines = p.output().split('\n');
    ASSERT_EQ(lines.size(), 497);
    EXPECT_EQ(lines[1], "add dst-address=58.14.0.0/15 gateway=10.1.1.1 distance=1 \\");
    // With Netcom primary, the listed addresses go out through Telecom's gateway at distance 1 and
    // everything else through Netcom's. Index 495 is the last entry but one of the 497.
    EXPECT_EQ(lines[495], "add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=2 \\");

    telecom->click();
    p.press("按钮_电信网通双线_路由表3x");
    EXPECT_EQ(p.output().split('\n').size(), 271);
    // The roles are swapped: the default route now takes the Telecom gateway typed earlier, which
    // the field still holds, already trimmed.
    EXPECT_TRUE(p.output().contains("add dst-address=0.0.0.0/0 gateway=10.1.1.1 check-gateway=ping distance=2"));
}

TEST(DualLinePageWindow, SevenXButtonsWriteTodaysForms) {
    DualLinePage p;
    p.find<QRadioButton>("单选框_网通")->click();
    p.press("按钮_电信网通双线_脚本生成7x");
    EXPECT_TRUE(p.output().startsWith("# FastTrack now skips marked connections."));
    EXPECT_TRUE(p.output().contains("\n/ip address add address=192.168.0.254/255.255.255.0 interface=ether3 comment=Lan\n"));
    EXPECT_TRUE(p.output().contains("\n/ip dns set servers=202.102.152.3,202.96.128.166 allow-remote-requests=yes "
                                    "cache-size=2048KiB cache-max-ttl=1w\n"));

    // With Netcom primary the first line's carrier, Telecom, is the secondary:
    // its list, then the default routes. A box this big shows its end.
    p.press("按钮_电信网通双线_路由表7x");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    const QStringList lines = p.output().split('\n');
    // Keeps size() - 3 and size() - 2 from reaching before the start of the list.
    ASSERT_GT(lines.size(), 3);
    EXPECT_TRUE(lines[lines.size() - 3].startsWith("add list=telecom address=")) << lines[lines.size() - 3].toStdString();
    EXPECT_EQ(lines[lines.size() - 2],
              "/ip route add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=1 comment=line2");
    // The lower distance wins, so line2 (Netcom) carries the default traffic and this route takes
    // over when the ping check fails on it.
    EXPECT_EQ(lines.back(),
              "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=2 comment=line1");
}
