/*
 * Drives the static-address and PPPoE pages as a user would: PageFixture opens a page by its id,
 * set() fills fields, press() takes a button's control name, and the script is then read from
 * p.state.output(). The older 2x and 3x defaults are held to stored .rsc files, while the 6x and
 * 7x scripts are spelled out here. Line ends count: in the 6x and 7x forms the static script stops
 * without a final CRLF and the PPPoE script has one. The remaining cases follow odd field values
 * through trimming, quoting and the MSS range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_file.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::test::PageFixture;

TEST(StaticIpPage, DefaultsGiveSixLinesWithoutFinalBreak) {
    PageFixture p("single_line_static");
    p.press("按钮_安装_生成2x");
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/static_ip_defaults_29x.rsc"));
    // A copy of the 2x text, taken before the second press rewrites the output, so the 3x button
    // is held to the same stored file.
    const std::string first = p.state.output();
    p.press("按钮_安装_生成3x");
    EXPECT_EQ(p.state.output(), first);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(StaticIpPage, FieldsAreTrimmedAndAValueWithATabIsQuoted) {
    PageFixture p("single_line_static");
    p.state.write_output("notice text the user typed over");
    p.set("lan_mask", " \u300024\u3000 ");
    p.set("wan_gateway", "   ");
    // A tab is not trimmed: it stays at the front of the value, which is then quoted with the tab
    // written as \t.
    p.set("lan_interface", "\tether5");
    p.press("按钮_安装_生成2x");
    const std::string& out = p.state.output();
    EXPECT_EQ(out.substr(0, out.find("\r\n")), "/ip address add address=192.168.0.254/24 interface=\"\\tether5\"");
    // A gateway of blanks alone is trimmed to nothing; the route line is still written, with an
    // empty value.
    EXPECT_NE(out.find("\r\n/ip route add gateway=\r\n"), std::string::npos);
    EXPECT_NE(out.find("src-address=192.168.0.0/24\r\n"), std::string::npos);
    EXPECT_EQ(out.find("notice"), std::string::npos);
}

TEST(PppoeClientPage, DefaultsEndWithCrlfAndPasswordKeepsItsBlanks) {
    PageFixture p("single_line_pppoe");
    p.press("按钮_pppoe_2x生成");
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/pppoe_client_defaults_29x.rsc"));
    // The password is kept as typed, and its last blank then forces the quotes. The account is
    // trimmed, so it stays bare.
    p.set("password", "secret ");
    p.set("account", "me@isp ");
    p.press("按钮_pppoe_3x生成");
    EXPECT_NE(p.state.output().find("user=me@isp password=\"secret \" add-default-route=yes"), std::string::npos);
}

TEST(SingleLinePages, CurrentFamiliesWriteServersListAndMssRange) {
    struct Case {
        std::string page;
        std::string button, script;
    };
    const std::string dns_and_mss =
        "/ip dns set servers=202.96.128.86,202.96.128.143\r\n"
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss "
        "new-mss=1440";
    const std::string static_ip =
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether2\r\n"
        "/ip address add address=202.96.134.134/255.255.255.248 interface=ether1\r\n"
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.133\r\n"
        "/ip firewall nat add chain=srcnat action=masquerade src-address=192.168.0.0/255.255.255.0\r\n" +
        dns_and_mss;
    const std::string pppoe =
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether2 comment=lan\r\n"
        "/interface pppoe-client add name=pppoe-out1 interface=ether1 user=user@isp password=24682468 "
        "add-default-route=yes disabled=no\r\n"
        "/ip firewall nat add chain=srcnat action=masquerade src-address=192.168.0.0/255.255.255.0\r\n" +
        dns_and_mss + "\r\n";
    const std::vector<Case> cases = {
        {"single_line_static", "按钮_安装_生成6x", static_ip}, {"single_line_static", "按钮_安装_生成7x", static_ip},
        {"single_line_pppoe", "按钮_pppoe_生成6x", pppoe},    {"single_line_pppoe", "按钮_pppoe_生成7x", pppoe},
    };
    for (const Case& c : cases) {
        PageFixture p(c.page);
        p.press(c.button);
        EXPECT_EQ(p.state.output(), c.script) << c.button;
    }
}

// Only SYN packets whose MSS is above the new value are rewritten: a range
// from one above the field's number to 65535. A field that reads as no MSS
// the rule could lower to gets no range.
TEST(SingleLinePages, DnsAndMssLinesOfTheCurrentFamilies) {
    // 1452 gives 1453-65535 and 65534 still gives 65535-65535, but 65535 would start past the end,
    // so it gets no range. "1400 ;" counts as 1400 for the range while new-mss keeps the whole
    // text, quoted. With one server empty, no comma is written.
    struct Case {
        std::string primary, secondary, mss, dns, mangle;
    };
    const std::string rule = "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn ";
    const std::vector<Case> cases = {
        {"1.1.1.1", "", "1452", "/ip dns set servers=1.1.1.1", rule + "tcp-mss=1453-65535 action=change-mss new-mss=1452"},
        {"", "8.8.8.8", "1", "/ip dns set servers=8.8.8.8", rule + "tcp-mss=2-65535 action=change-mss new-mss=1"},
        {"", "", "65534", "/ip dns set servers=", rule + "tcp-mss=65535-65535 action=change-mss new-mss=65534"},
        {"1.1.1.1", "8.8.8.8", "65535", "/ip dns set servers=1.1.1.1,8.8.8.8",
         rule + "action=change-mss new-mss=65535"},
        {"1.1.1.1", "8.8.8.8", "0", "/ip dns set servers=1.1.1.1,8.8.8.8", rule + "action=change-mss new-mss=0"},
        {"1.1.1.1", "8.8.8.8", "abc", "/ip dns set servers=1.1.1.1,8.8.8.8", rule + "action=change-mss new-mss=abc"},
        {"1.1.1.1;x", "8.8.8.8", "1400 ;", "/ip dns set servers=\"1.1.1.1;x,8.8.8.8\"",
         rule + "tcp-mss=1401-65535 action=change-mss new-mss=\"1400 ;\""},
    };
    for (const Case& c : cases) {
        for (const std::string page : {"single_line_static", "single_line_pppoe"}) {
            PageFixture p(page);
            p.set("primary_dns", c.primary);
            p.set("secondary_dns", c.secondary);
            p.set("tcp_mss", c.mss);
            p.press(page == "single_line_static" ? "按钮_安装_生成7x" : "按钮_pppoe_生成6x");
            // The PPPoE script ends in a CRLF, yet back() must be the mangle line: this relies on
            // split giving no empty last piece.
            const std::vector<std::string> lines = orvex::text::split(p.state.output(), "\r\n");
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[lines.size() - 2], c.dns) << page << " " << c.mss;
            EXPECT_EQ(lines.back(), c.mangle) << page << " " << c.mss;
        }
    }
}

// Unquoted, the semicolon would end the command and the rest would run as a second one.
TEST(SingleLinePages, AwkwardValuesStayOneValueOnEveryFamily) {
    for (const char* button : {"按钮_pppoe_2x生成", "按钮_pppoe_生成7x"}) {
        PageFixture p("single_line_pppoe");
        p.set("account", "me; /system reset-configuration");
        p.set("password", "a\"b");
        p.press(button);
        EXPECT_NE(p.state.output().find(
                      " user=\"me; /system reset-configuration\" password=\"a\\\"b\" add-default-route=yes"),
                  std::string::npos)
            << button;
    }
}
