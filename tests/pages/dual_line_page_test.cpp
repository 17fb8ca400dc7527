/*
 * Checks the scripts that the dual_line page writes for a router with two uplinks, Telecom on
 * ether1 and Cnc on ether2. Two radio boxes choose the primary line; the install buttons then
 * write addresses, NAT, mangle and DNS commands, while the route buttons show a notice first and
 * write routes after it. The 2x and 3x buttons must agree with each other, and the 6x and 7x ones
 * differ only in the install script. Where a test splits the output into lines it checks them by
 * index, so a line added to a generator shifts the positions expected here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carriers/carrier_lists.h"
#include "support/message_timing.h"
#include "support/data_file.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::answer::cancel;
using orvex::test::OutputAtMessage;
using orvex::test::PageFixture;
using orvex::test::press_with;

namespace {

const std::string page = "dual_line";
const std::string install_2x = "按钮_电信网通双线_脚本生成2x";
const std::string install_3x = "按钮_电信网通双线_脚本生成3x";
const std::string routes_2x = "按钮_电信网通双线_路由表2x";
const std::string routes_3x = "按钮_电信网通双线_路由表3x";
// The 6.X and 7.X buttons: both families read these scripts the same way.
const std::vector<std::string> current_installs = {"按钮_电信网通双线_脚本生成6x", "按钮_电信网通双线_脚本生成7x"};
// The order counts in both lists: index 0 is the 6.X button and index 1 the 7.X one, and tests
// pick a family by that index.
const std::vector<std::string> current_routes = {"按钮_电信网通双线_路由表6x", "按钮_电信网通双线_路由表7x"};
const std::string telnet_notice = "请开启Telnet服务,然后用超级终端连接运行此脚本!\r\n\r\n否则会出错!";

// The part of the 2x and 3x install script that does not depend on the primary line, with default
// fields. The DNS line does depend on it and is appended by the test, which is why the sixth line
// here ends in CR LF too.
const std::string install_lines_1_to_6 =
    "/ ip add add interface=ether3 address=192.168.0.254/255.255.255.0 comment=\"Lan\"\r\n"
    "/ ip address add address=202.96.134.133/255.255.255.248 interface=ether1 comment=\"Tel\" disabled=no\r\n"
    "/ ip address add address=202.102.152.1/255.255.255.248 interface=ether2 comment=\"Cnc\" disabled=no\r\n"
    "/ ip firewall nat add chain=srcnat src-address=192.168.0.0/255.255.255.0 action=masquerade comment=\"\" disabled=no\r\n"
    "/ ip firewall nat add chain=dstnat src-address=192.168.0.0/255.255.255.0 protocol=udp dst-port=53 action=dst-nat to-addresses=192.168.0.254 to-ports=53 comment=\"\" disabled=no\r\n"
    "/ ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440\r\n";

// A script has no line end after its last line, so the pieces equal the lines: six CR LF pairs
// give seven entries.
std::vector<std::string> lines_of(const std::string& script) {
    return orvex::text::split(script, "\r\n");
}

}  // namespace

TEST(DualLinePage, InstallScriptPutsThePrimaryLinesDnsFirst) {
    PageFixture p(page);
    p.press(install_2x);
    EXPECT_EQ(p.state.output(),
              install_lines_1_to_6 +
                  "/ ip dns set primary-dns=202.96.128.166 secondary-dns=202.102.152.3 allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w");
    const std::string telecom_first = p.state.output();
    p.press(install_3x);
    EXPECT_EQ(p.state.output(), telecom_first);

    // Checking one box has to clear the other, otherwise the next press would still see Telecom as
    // primary.
    p.state.set_checked("单选框_网通", true);
    EXPECT_FALSE(p.state.checked("单选框_电信"));
    p.press(install_3x);
    EXPECT_EQ(p.state.output(),
              install_lines_1_to_6 +
                  "/ ip dns set primary-dns=202.102.152.3 secondary-dns=202.96.128.166 allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w");
    const std::string netcom_first = p.state.output();
    // The buttons are pressed in the opposite order this time, so each old family has once been
    // the one compared with literal text.
    p.press(install_2x);
    EXPECT_EQ(p.state.output(), netcom_first);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(DualLinePage, InstallScriptTakesTrimmedFieldsAndNoGateways) {
    PageFixture p(page);
    // The escape is the ideographic space of Chinese input, which is trimmed like an ordinary
    // blank.
    p.set("lan_interface", "\u3000ether9 ");
    p.set("lan_mask", " 24");
    p.set("tcp_mss", "");
    // Gateways belong to the route script. These two values are easy to search for and must not
    // turn up in the install script.
    p.set("telecom_gateway", "1.1.1.1");
    p.set("netcom_gateway", "2.2.2.2");
    p.press(install_2x);
    const auto lines = lines_of(p.state.output());
    // Stops the test here if lines are missing, because the checks below index into the vector.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "/ ip add add interface=ether9 address=192.168.0.254/24 comment=\"Lan\"");
    EXPECT_EQ(lines[3], "/ ip firewall nat add chain=srcnat src-address=192.168.0.0/24 action=masquerade comment=\"\" disabled=no");
    EXPECT_EQ(lines[5], "/ ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=");
    EXPECT_EQ(p.state.output().find("1.1.1.1"), std::string::npos);
    EXPECT_EQ(p.state.output().find("2.2.2.2"), std::string::npos);
}

TEST(DualLinePage, RouteScriptComesAfterTheTelnetNoticeWhateverTheAnswer) {
    PageFixture p(page);
    p.state.write_output("before");
    // This recorder stands in for the fixture's own dialogs and notes the output as it is when a
    // box is shown. That is how the test can tell that the notice came before the script and not
    // after it.
    OutputAtMessage dialogs(p.state);
    // The box is answered with cancel, yet all 271 lines are written: the notice informs and does
    // not ask.
    dialogs.answers = {cancel};
    press_with(p, dialogs, routes_2x);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, telnet_notice);
    EXPECT_EQ(dialogs.shown[0].title, "注意");
    EXPECT_EQ(dialogs.shown[0].kind, orvex::MessageBox::Kind::standard);
    EXPECT_EQ(dialogs.output_then[0], "before");  // the notice came first
    EXPECT_EQ(lines_of(p.state.output()).size(), 271u);
}

TEST(DualLinePage, RouteScriptForEitherPrimaryLine) {
    // One row for each primary line. The line count follows from the number of networks of the
    // other carrier, whose routes are the ones listed.
    struct Case {
        bool netcom_primary;
        std::size_t lines;
        std::string second_line, default_route;
    };
    // The rows differ in more than the gateway: the first network route has check-gateway=ping
    // when Telecom is primary, but distance=1 when Netcom is. The default route goes through the
    // primary line in both.
    const std::vector<Case> cases = {
        {false, 271, "add dst-address=59.80.0.0/14 gateway=202.102.152.2 check-gateway=ping \\",
         "add dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=2 \\"},
        {true, 497, "add dst-address=58.14.0.0/15 gateway=202.96.134.134 distance=1 \\",
         "add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=2 \\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.netcom_primary ? "netcom primary" : "telecom primary");
        PageFixture p(page);
        if (c.netcom_primary) p.state.set_checked("单选框_网通", true);
        p.press(routes_2x);
        const std::string script = p.state.output();
        const auto lines = lines_of(script);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], "/ ip route ");
        EXPECT_EQ(lines[1], c.second_line);
        // A route is split over two lines by the closing backslash, so the default route starts
        // one line before the last.
        EXPECT_EQ(lines[lines.size() - 2], c.default_route);
        EXPECT_EQ(lines.back(), "scope=255 target-scope=10 comment=\"\" disabled=no");
        EXPECT_FALSE(script.ends_with("\r\n"));

        // Emptied so that a 3x press that writes nothing cannot pass on the text left by the 2x
        // press.
        p.state.write_output("");
        p.press(routes_3x);
        EXPECT_EQ(p.state.output(), script);
        EXPECT_EQ(p.dialogs.shown.size(), 2u);  // the notice on every press
    }
}

TEST(DualLinePage, RouteScriptGatewaysAreTrimmedAndMayBeEmpty) {
    PageFixture p(page);
    p.set("netcom_gateway", "  ");
    p.set("telecom_gateway", " 10.0.0.1\u3000");
    p.press(routes_2x);
    const auto lines = lines_of(p.state.output());
    ASSERT_EQ(lines.size(), 271u);
    // After the heading, routes take two lines each, so the odd indexes hold their first halves.
    // With 271 lines the loop runs from 1 to 267, which is 134 network routes, and stops before
    // the default route at 269. Each must keep an empty gateway value.
    for (std::size_t i = 1; i + 2 < lines.size(); i += 2)
        ASSERT_TRUE(lines[i].ends_with(" gateway= check-gateway=ping \\")) << lines[i];
    EXPECT_EQ(lines[lines.size() - 2], "add dst-address=0.0.0.0/0 gateway=10.0.0.1 check-gateway=ping distance=2 \\");
}

TEST(DualLinePage, RadioBoxesFormOneGroupWithTelecomFirst) {
    PageFixture p(page);
    EXPECT_TRUE(p.state.checked("单选框_电信"));
    EXPECT_FALSE(p.state.checked("单选框_网通"));
    p.state.set_checked("单选框_网通", true);
    // Telecom is checked again after Netcom, which shows that the boxes exclude each other in this
    // direction as well.
    p.state.set_checked("单选框_电信", true);
    EXPECT_FALSE(p.state.checked("单选框_网通"));
}

// The 6.X script in full; 7.X declares the two tables first and resolves the
// gateways of its line tables in the main table.
TEST(DualLinePage, CurrentFamiliesInstallScriptInTodaysForms) {
    const std::string v6 = orvex::test::data_file("pages/dual_line_install_6x.rsc");
    PageFixture p(page);
    p.press(current_installs[0]);
    EXPECT_EQ(p.state.output(), v6);
    EXPECT_TRUE(p.dialogs.shown.empty());

    p.press(current_installs[1]);
    // The 7.X text is derived from the 6.X lines instead of being stored twice, so the differences
    // between the families are spelled out here.
    auto v7 = lines_of(v6);
    // The tables must exist before a route names them. The two new lines push the rest down: the
    // DNS line is at index 8 on 6.X and at index 10 on 7.X.
    v7.insert(v7.begin() + 2, {"/routing table add name=line1 fib", "/routing table add name=line2 fib"});
    for (std::string& line : v7) {
        for (const std::string gateway : {"202.96.134.134", "202.102.152.2"}) {
            // Only a gateway directly followed by a routing mark is rewritten, so main-table
            // routes stay as they are. For a gateway G, "gateway=G routing-mark=line1" becomes
            // "gateway=G@main routing-table=line1".
            const std::string in_table = "gateway=" + gateway + " routing-mark=";
            if (const auto at = line.find(in_table); at != std::string::npos)
                line.replace(at, in_table.size(), "gateway=" + gateway + "@main routing-table=");
        }
    }
    EXPECT_EQ(lines_of(p.state.output()), v7);

    // The other primary puts its DNS first; the lines keep their names.
    p.state.set_checked("单选框_网通", true);
    p.press(current_installs[0]);
    EXPECT_EQ(lines_of(p.state.output())[8],
              "/ip dns set servers=202.102.152.3,202.96.128.166 allow-remote-requests=yes cache-size=2048KiB "
              "cache-max-ttl=1w");
}

TEST(DualLinePage, CurrentFamiliesClampOnlyLargerSegmentsWhenTheSizeIsANumber) {
    struct Case {
        std::string tcp_mss, mangle;
    };
    // For a number n the rule matches segments from n+1 to 65535, so 1400 gives 1401-65535 and
    // smaller segments are not raised. At 65535 nothing larger is left and the range would start
    // at 65536, so the match is omitted, as it is for the empty value and for a word.
    const std::vector<Case> cases = {
        {"1400", "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1401-65535 "
                 "action=change-mss new-mss=1400"},
        {"", "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss="},
        {"clamp-to-pmtu", "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss "
                          "new-mss=clamp-to-pmtu"},
        {"65535", "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=65535"},
    };
    for (const auto& c : cases) {
        PageFixture p(page);
        p.set("tcp_mss", c.tcp_mss);
        p.press(current_installs[1]);
        const auto lines = lines_of(p.state.output());
        // Found by its beginning and not by index, so this test does not depend on how many lines
        // come before it.
        const auto clamp = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("/ip firewall mangle add chain=forward ");
        });
        // The iterator is dereferenced next, which is not allowed at the end.
        ASSERT_NE(clamp, lines.end());
        EXPECT_EQ(*clamp, c.mangle) << c.tcp_mss;
    }
}

// The secondary carrier's networks (today's list) as its address list, then
// the default routes: the primary line first, the secondary as its
// fail-over. The boxes start on Telecom for the first line and Unicom for
// the second.
TEST(DualLinePage, CurrentFamiliesRouteScriptListsTheSecondaryNetworks) {
    struct Case {
        bool netcom_primary;
        std::size_t networks;
        std::string list, first_network, last_network, primary_route, fail_over_route;
    };
    // Counts and the first and last networks are read from the list itself, so this test needs no
    // edit when the carriers' networks change.
    const auto& today = orvex::carriers::current("/tmp/orvex-run");
    const auto& unicom = today.of(orvex::carriers::Carrier::unicom).networks;
    const auto& telecom = today.of(orvex::carriers::Carrier::telecom).networks;
    // The rows below call front() and back(), which need at least one network.
    ASSERT_FALSE(unicom.empty() || telecom.empty());
    // Swapping the primary swaps the distances and the order of the two routes, but not the names:
    // line1 stays the Telecom gateway and line2 the other one.
    const std::vector<Case> cases = {
        {false, unicom.size(), "unicom", unicom.front(), unicom.back(),
         "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=1 comment=line1",
         "/ip route add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=2 comment=line2"},
        {true, telecom.size(), "telecom", telecom.front(), telecom.back(),
         "/ip route add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=1 comment=line2",
         "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=2 comment=line1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.netcom_primary ? "netcom primary" : "telecom primary");
        std::vector<std::string> scripts;
        for (const auto& button : current_routes) {
            // A fresh page for each button, so exactly one notice is expected each time.
            PageFixture p(page);
            if (c.netcom_primary) p.state.set_checked("单选框_网通", true);
            p.press(button);
            ASSERT_EQ(p.dialogs.shown.size(), 1u);
            EXPECT_EQ(p.dialogs.shown[0].text, telnet_notice);
            scripts.push_back(p.state.output());
        }
        EXPECT_EQ(scripts[0], scripts[1]);  // lists and main-table routes read the same on 6.X and 7.X
        const auto lines = lines_of(scripts[1]);
        // The four extra lines are the menu line, the remove line and two default routes. With 100
        // networks that is 104 lines: entries at 2 to 101, routes at 102 and 103.
        ASSERT_EQ(lines.size(), c.networks + 4);
        EXPECT_EQ(lines[0], "/ip firewall address-list");
        // Old entries of the list go first, so running the script again refills the list instead
        // of adding to it.
        EXPECT_EQ(lines[1], "remove [find list=" + c.list + "]");
        EXPECT_EQ(lines[2], "add list=" + c.list + " address=" + c.first_network);
        EXPECT_EQ(lines[lines.size() - 3], "add list=" + c.list + " address=" + c.last_network);
        for (std::size_t i = 2; i < lines.size() - 2; ++i)
            ASSERT_TRUE(lines[i].starts_with("add list=" + c.list + " address=")) << lines[i];
        EXPECT_EQ(lines[lines.size() - 2], c.primary_route);
        EXPECT_EQ(lines.back(), c.fail_over_route);
        EXPECT_FALSE(scripts[1].ends_with("\r\n"));
    }
}

TEST(DualLinePage, AwkwardValuesStayInsideTheirCommand) {
    PageFixture p(page);
    // A semicolon ends a RouterOS command, so without quotes the rest of this value would run as a
    // command of its own.
    p.set("lan_interface", "lan port;/system reboot");
    p.set("telecom_dns", "1.1.1.1 2");
    p.set("netcom_gateway", "10.0.0.1 x;y");
    p.press(current_installs[1]);
    auto lines = lines_of(p.state.output());
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[4],
              "/ip address add address=192.168.0.254/255.255.255.0 interface=\"lan port;/system reboot\" comment=Lan");
    // Both DNS servers form one value, so a blank in the first puts the quotes around the pair.
    EXPECT_TRUE(lines[10].starts_with("/ip dns set servers=\"1.1.1.1 2,202.102.152.3\" ")) << lines[10];
    // The @main suffix is part of the gateway value and stands inside the quotes.
    EXPECT_NE(p.state.output().find(" gateway=\"10.0.0.1 x;y@main\" routing-table=line2 "), std::string::npos);

    p.press(install_2x);
    lines = lines_of(p.state.output());
    EXPECT_EQ(lines[0],
              "/ ip add add interface=\"lan port;/system reboot\" address=192.168.0.254/255.255.255.0 comment=\"Lan\"");

    p.press(routes_2x);
    // Telecom is primary by default, so index 1 is a network route through the Netcom gateway set
    // above.
    EXPECT_NE(lines_of(p.state.output())[1].find(" gateway=\"10.0.0.1 x;y\" "), std::string::npos);
    // In this script the Netcom gateway belongs to the fail-over route, which is the last line.
    p.press(current_routes[1]);
    EXPECT_TRUE(lines_of(p.state.output()).back().starts_with(
        "/ip route add dst-address=0.0.0.0/0 gateway=\"10.0.0.1 x;y\" "));
}
