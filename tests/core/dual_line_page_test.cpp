#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_timing.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::answer::cancel;
using orvex::test::OutputAtMessage;
using orvex::test::PageFixture;
using orvex::test::press_with;

namespace {

constexpr int page = 10;
const std::string install_2x = "按钮_电信网通双线_脚本生成2x";
const std::string install_3x = "按钮_电信网通双线_脚本生成3x";
const std::string routes_2x = "按钮_电信网通双线_路由表2x";
const std::string routes_3x = "按钮_电信网通双线_路由表3x";
// The 6.X and 7.X buttons: both families read these scripts the same way.
const std::vector<std::string> current_installs = {"按钮_电信网通双线_脚本生成6x", "按钮_电信网通双线_脚本生成7x"};
const std::vector<std::string> current_routes = {"按钮_电信网通双线_路由表6x", "按钮_电信网通双线_路由表7x"};
const std::string telnet_notice = "请开启Telnet服务,然后用超级终端连接运行此脚本!\r\n\r\n否则会出错!";

const std::string install_lines_1_to_6 =
    "/ ip add add interface=ether3 address=192.168.0.254/255.255.255.0 comment=\"Lan\"\r\n"
    "/ ip address add address=202.96.134.133/255.255.255.248 interface=ether1 comment=\"Tel\" disabled=no\r\n"
    "/ ip address add address=202.102.152.1/255.255.255.248 interface=ether2 comment=\"Cnc\" disabled=no\r\n"
    "/ ip firewall nat add chain=srcnat src-address=192.168.0.0/255.255.255.0 action=masquerade comment=\"\" disabled=no\r\n"
    "/ ip firewall nat add chain=dstnat src-address=192.168.0.0/255.255.255.0 protocol=udp dst-port=53 action=dst-nat to-addresses=192.168.0.254 to-ports=53 comment=\"\" disabled=no\r\n"
    "/ ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440\r\n";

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

    p.state.set_checked("单选框_网通", true);
    EXPECT_FALSE(p.state.checked("单选框_电信"));
    p.press(install_3x);
    EXPECT_EQ(p.state.output(),
              install_lines_1_to_6 +
                  "/ ip dns set primary-dns=202.102.152.3 secondary-dns=202.96.128.166 allow-remote-requests=yes cache-size=2048KiB cache-max-ttl=1w");
    const std::string netcom_first = p.state.output();
    p.press(install_2x);
    EXPECT_EQ(p.state.output(), netcom_first);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(DualLinePage, InstallScriptTakesTrimmedFieldsAndNoGateways) {
    PageFixture p(page);
    p.set("lan_interface", "\u3000ether9 ");
    p.set("lan_mask", " 24");
    p.set("tcp_mss", "");
    p.set("telecom_gateway", "1.1.1.1");
    p.set("netcom_gateway", "2.2.2.2");
    p.press(install_2x);
    const auto lines = lines_of(p.state.output());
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
    OutputAtMessage dialogs(p.state);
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
    struct Case {
        bool netcom_primary;
        std::size_t lines;
        std::string second_line, default_route;
    };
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
        EXPECT_EQ(lines[lines.size() - 2], c.default_route);
        EXPECT_EQ(lines.back(), "scope=255 target-scope=10 comment=\"\" disabled=no");
        EXPECT_FALSE(script.ends_with("\r\n"));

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
    for (std::size_t i = 1; i + 2 < lines.size(); i += 2)
        ASSERT_TRUE(lines[i].ends_with(" gateway= check-gateway=ping \\")) << lines[i];
    EXPECT_EQ(lines[lines.size() - 2], "add dst-address=0.0.0.0/0 gateway=10.0.0.1 check-gateway=ping distance=2 \\");
}

TEST(DualLinePage, RadioBoxesFormOneGroupWithTelecomFirst) {
    PageFixture p(page);
    EXPECT_TRUE(p.state.checked("单选框_电信"));
    EXPECT_FALSE(p.state.checked("单选框_网通"));
    p.state.set_checked("单选框_网通", true);
    p.state.set_checked("单选框_电信", true);
    EXPECT_FALSE(p.state.checked("单选框_网通"));
}

TEST(DualLinePage, CurrentFamiliesInstallScriptInTodaysForms) {
    const std::string lines_1_to_6 =
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether3 comment=Lan\r\n"
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether1 comment=Tel\r\n"
        "/ip address add address=202.102.152.1/255.255.255.248 interface=ether2 comment=Cnc\r\n"
        "/ip firewall nat add chain=srcnat src-address=192.168.0.0/255.255.255.0 action=masquerade\r\n"
        "/ip firewall nat add chain=dstnat src-address=192.168.0.0/255.255.255.0 protocol=udp dst-port=53 "
        "action=dst-nat to-addresses=192.168.0.254 to-ports=53\r\n"
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss "
        "new-mss=1440\r\n";
    for (const auto& button : current_installs) {
        SCOPED_TRACE(button);
        PageFixture p(page);
        p.press(button);
        EXPECT_EQ(p.state.output(),
                  lines_1_to_6 + "/ip dns set servers=202.96.128.166,202.102.152.3 allow-remote-requests=yes "
                                 "cache-size=2048KiB cache-max-ttl=1w");
        p.state.set_checked("单选框_网通", true);
        p.press(button);
        EXPECT_EQ(lines_of(p.state.output()).back(),
                  "/ip dns set servers=202.102.152.3,202.96.128.166 allow-remote-requests=yes cache-size=2048KiB "
                  "cache-max-ttl=1w");
        EXPECT_TRUE(p.dialogs.shown.empty());
    }
}

TEST(DualLinePage, CurrentFamiliesClampOnlyLargerSegmentsWhenTheSizeIsANumber) {
    struct Case {
        std::string tcp_mss, mangle;
    };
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
        EXPECT_EQ(lines_of(p.state.output())[5], c.mangle) << c.tcp_mss;
    }
}

TEST(DualLinePage, CurrentFamiliesRouteTableHasOneLinePerRoute) {
    struct Case {
        bool netcom_primary;
        std::size_t lines;
        std::string first_route, last_network_route, default_route;
    };
    const std::vector<Case> cases = {
        {false, 136,
         "add dst-address=59.80.0.0/14 gateway=202.102.152.2 check-gateway=ping distance=1 comment=netcom",
         "add dst-address=222.208.65.0/24 gateway=202.102.152.2 check-gateway=ping distance=1 comment=netcom",
         "add dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=2 comment=telecom"},
        {true, 249,
         "add dst-address=58.14.0.0/15 gateway=202.96.134.134 check-gateway=ping distance=1 comment=telecom",
         "add dst-address=202.100.0.0/15 gateway=202.96.134.134 check-gateway=ping distance=1 comment=telecom",
         "add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=2 comment=netcom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.netcom_primary ? "netcom primary" : "telecom primary");
        std::vector<std::string> scripts;
        for (const auto& button : current_routes) {
            PageFixture p(page);
            if (c.netcom_primary) p.state.set_checked("单选框_网通", true);
            p.press(button);
            ASSERT_EQ(p.dialogs.shown.size(), 1u);
            EXPECT_EQ(p.dialogs.shown[0].text, telnet_notice);
            scripts.push_back(p.state.output());
        }
        EXPECT_EQ(scripts[0], scripts[1]);  // main-table routes read the same on 6.X and 7.X
        const auto lines = lines_of(scripts[1]);
        ASSERT_EQ(lines.size(), c.lines);  // the menu, one line per network, the default route
        EXPECT_EQ(lines[0], "/ip route");
        EXPECT_EQ(lines[1], c.first_route);
        EXPECT_EQ(lines[lines.size() - 2], c.last_network_route);
        EXPECT_EQ(lines.back(), c.default_route);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            ASSERT_TRUE(lines[i].starts_with("add dst-address=")) << lines[i];
            ASSERT_FALSE(lines[i].ends_with("\\") || lines[i].ends_with(" ")) << lines[i];
        }
        EXPECT_FALSE(scripts[1].ends_with("\r\n"));
    }
}

TEST(DualLinePage, AwkwardValuesStayInsideTheirCommand) {
    PageFixture p(page);
    p.set("lan_interface", "lan port;/system reboot");
    p.set("telecom_dns", "1.1.1.1 2");
    p.set("netcom_gateway", "10.0.0.1 x;y");
    p.press(current_installs[1]);
    auto lines = lines_of(p.state.output());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0],
              "/ip address add address=192.168.0.254/255.255.255.0 interface=\"lan port;/system reboot\" comment=Lan");
    EXPECT_TRUE(lines[6].starts_with("/ip dns set servers=\"1.1.1.1 2,202.102.152.3\" ")) << lines[6];

    p.press(install_2x);
    lines = lines_of(p.state.output());
    EXPECT_EQ(lines[0],
              "/ ip add add interface=\"lan port;/system reboot\" address=192.168.0.254/255.255.255.0 comment=\"Lan\"");

    for (const auto& button : {routes_2x, current_routes[1]}) {
        p.press(button);
        lines = lines_of(p.state.output());
        EXPECT_NE(lines[1].find(" gateway=\"10.0.0.1 x;y\" "), std::string::npos) << lines[1];
    }
}
