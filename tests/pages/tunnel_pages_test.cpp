/*
 * Tests the PPTP and L2TP pages side by side, since they offer the same groups: server script,
 * account line, client with default route, and client with a route table for two carriers. Tables
 * of control names let one loop press the matching button on either page, and the results are read
 * from the output box and the recorded dialogs. The first half covers the older buttons, whose
 * route tables have fixed sizes and two lines per route. The second half covers the 6x and 7x
 * buttons, with device-mode lines, input firewall rules and route tables built from the current
 * carrier lists. Differences between the twins, such as which time-outs are refused, are checked
 * on purpose.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "carriers/carrier_lists.h"
#include "generators/router_defaults.h"
#include "support/message_timing.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::test::OutputAtMessage;
using orvex::test::PageFixture;
using orvex::test::press_with;

namespace {

// The twin pages differ in their control names, the kind word and defaults.
struct TunnelPage {
    // The id opens the page through PageFixture. The kind is the word that appears in the
    // generated commands, as in "pptp-server".
    std::string id;
    std::string kind;
    std::string server_button, account_button, default_route_button, telecom_primary_button,
        netcom_primary_button;
    std::string idle_box, session_box, bind_mac_box;
};

// Filled by position, and every member is a string: two swapped names would still compile and
// press the wrong button.
const TunnelPage pptp{"pptp_tunnel", "pptp", "按钮_pptp_自定义脚本生成2x3x", "按钮_pptp_自定义脚本生成",
                      "按钮_PPTP_生成作为默认路由脚本", "按钮_PPTP_生成作为电信为主",
                      "按钮_PPTP_生成作为网通为主", "选择框_pptp_空闲超时", "选择框_pptp_连接超时",
                      "选择框_PPTP_绑定MAC"};
// These names must match the page's controls exactly, including the P2TP spelling and the capital
// X at the end of the server button, which the PPTP name has in lower case.
const TunnelPage l2tp{"l2tp_tunnel", "l2tp", "按钮_P2TP_自定义脚本生成2x3X", "按钮_P2TP_自定义脚本生成",
                      "按钮_P2TP_生成作为默认路由脚本", "按钮_P2TP_生成电信为主",
                      "按钮_P2TP_生成网通为主", "选择框_P2TP_空闲超时", "选择框_P2TP_连接超时",
                      "选择框_P2TP_绑定MAC"};
// Copies the two objects above when the program starts. Objects in one source file are set up in
// order of definition, so this has to stay below them. Tests with per-page expectations also count
// on PPTP being first.
const std::vector<TunnelPage> both = {pptp, l2tp};

std::vector<std::string> lines_of(const std::string& script) {
    return orvex::text::split(script, "\r\n");
}

// The profile is the third line of the older server scripts, after the server and pool lines. at()
// throws if a refused press left too little text. The 6x and 7x scripts start with a note, so this
// index does not fit them.
std::string profile_line(const std::string& script) { return lines_of(script).at(2); }

}  // namespace

// The four lines hang together: the profile names the pool as its remote-address, the pool starts
// at .2 because .1 is the router's own end, and the masquerade rule covers the same range as the
// pool. There is no line break after the last line.
TEST(TunnelServer, DefaultScriptsOfBothPages) {
    PageFixture p(pptp.id);
    p.press(pptp.server_button);
    EXPECT_EQ(p.state.output(),
              "/ interface pptp-server server set enabled=yes\r\n"
              "/ ip pool add name=\"pptp_pool\" ranges=172.16.254.2-172.16.254.254\r\n"
              "/ ppp profile add name=\"pptp_profile\" local-address=172.16.254.1 remote-address=pptp_pool use-compression=yes use-vj-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes rate-limit=800000/800000 dns-server=202.96.128.143,202.96.128.86\r\n"
              "/ ip firewall nat add chain=srcnat src-address=172.16.254.2-172.16.254.254 action=masquerade");
    PageFixture q(l2tp.id);
    q.press(l2tp.server_button);
    EXPECT_EQ(q.state.output(),
              "/ interface l2tp-server server set enabled=yes\r\n"
              "/ ip pool add name=\"l2tp_pool\" ranges=172.16.253.2-172.16.253.254\r\n"
              "/ ppp profile add name=\"l2tp_profile\" local-address=172.16.253.1 remote-address=l2tp_pool use-compression=yes use-vj-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes rate-limit=800000/800000 dns-server=202.96.128.143,202.96.128.86\r\n"
              "/ ip firewall nat add chain=srcnat src-address=172.16.253.2-172.16.253.254 action=masquerade");
    EXPECT_TRUE(p.dialogs.shown.empty());
    EXPECT_TRUE(q.dialogs.shown.empty());
}

// rx/tx from the router's side: rx, what the client sends, is its upload.
// The L2TP page wrote them the other way round until mended.
TEST(TunnelServer, PptpAndL2tpBothPutUploadFirst) {
    struct Case {
        std::string upload, download, pptp_rate, l2tp_rate;
    };
    // Each figure is multiplied by 8000: 200 becomes 1600000 and 1.5 becomes 12000, while text
    // that is no number gives 0. Upload and download differ in every row, because the defaults are
    // equal and would not show a swap.
    const std::vector<Case> cases = {
        {"200", "100", "rate-limit=1600000/800000 ", "rate-limit=1600000/800000 "},
        {" 1.5 ", "abc", "rate-limit=12000/0 ", "rate-limit=12000/0 "},
    };
    for (const auto& c : cases) {
        for (const auto& page : both) {
            PageFixture p(page.id);
            p.set("client_upload", c.upload);
            p.set("client_download", c.download);
            p.press(page.server_button);
            const std::string& rate = page.kind == "pptp" ? c.pptp_rate : c.l2tp_rate;
            EXPECT_NE(profile_line(p.state.output()).find(rate), std::string::npos)
                << page.kind << ": " << profile_line(p.state.output());
        }
    }
}

TEST(TunnelServer, TimeOutsAndBoxesGoIntoTheProfileLine) {
    for (const auto& page : both) {
        SCOPED_TRACE(page.kind);
        PageFixture p(page.id);
        p.state.set_checked("idle_timeout_on", true);
        p.set("idle_timeout", " 00:30:00 ");
        p.press(page.server_button);
        EXPECT_NE(profile_line(p.state.output()).find("only-one=yes idle-timeout=00:30:00 rate-limit="),
                  std::string::npos);
        // A time-out whose box is not ticked must leave no trace in the script, not even an empty
        // option.
        EXPECT_EQ(p.state.output().find("session-timeout"), std::string::npos);

        // The second press keeps the idle time-out from the first, so both options must now stand
        // in order between only-one and rate-limit. The two boxes left alone must still say yes.
        p.state.set_checked("session_timeout_on", true);
        p.set("session_timeout", "01:00:00");
        p.state.set_checked("use_compression", false);
        p.state.set_checked("change_tcp_mss", true);
        p.state.set_checked("only_one", false);
        p.press(page.server_button);
        EXPECT_NE(profile_line(p.state.output())
                      .find(" use-compression=no use-vj-compression=yes use-encryption=yes change-tcp-mss=yes "
                            "only-one=no idle-timeout=00:30:00 session-timeout=01:00:00 rate-limit="),
                  std::string::npos)
            << profile_line(p.state.output());
    }
}

TEST(TunnelServer, PptpChecksItsTimeOutsInOrderAndStopsAtTheFirst) {
    struct Case {
        bool idle_on;
        std::string idle;
        bool session_on;
        std::string session, message;
    };
    // The order is idle empty, idle zero, session empty, session zero, and the first hit ends the
    // press: with both empty, only the idle message appears. Values are trimmed before they are
    // checked, so " 00:00:00 " is refused too. A bad idle value is passed over when its box is
    // off. The messages differ in their colons and final marks, so they have to be copied exactly.
    const std::vector<Case> cases = {
        {true, "", true, "", "空闲超时不能为空!"},
        {true, " \u3000", false, "", "空闲超时不能为空!"},
        {true, "00:00:00", true, "", "空闲超时不能为：00:00:00!"},
        {true, " 00:00:00 ", false, "", "空闲超时不能为：00:00:00!"},
        {false, "", true, "", "连接超时不能为空!"},
        {true, "00:10:00", true, "  ", "连接超时不能为空!"},
        {false, "00:00:00", true, "00:00:00", "连接超时不能为:00:00:00"},
        {true, "00:10:00", true, "00:00:00 ", "连接超时不能为:00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + " idle=" + c.idle + " session=" + c.session);
        PageFixture p(pptp.id);
        p.state.write_output("kept");
        p.state.set_checked("idle_timeout_on", c.idle_on);
        p.set("idle_timeout", c.idle);
        p.state.set_checked("session_timeout_on", c.session_on);
        p.set("session_timeout", c.session);
        p.press(pptp.server_button);
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].text, c.message);
        EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
        EXPECT_EQ(p.state.output(), "kept");
    }
    // Unchecked boxes are not looked at.
    PageFixture p(pptp.id);
    p.set("idle_timeout", "");
    p.set("session_timeout", "00:00:00");
    p.press(pptp.server_button);
    EXPECT_TRUE(p.dialogs.shown.empty());
    // Four lines mean that the whole script was written, not just that no message appeared.
    EXPECT_EQ(lines_of(p.state.output()).size(), 4u);
}

TEST(TunnelServer, L2tpChecksNoTimeOuts) {
    PageFixture p(l2tp.id);
    // Ticking the boxes alone is enough: both fields start at 00:00:00, a value the PPTP page
    // refuses and this page writes out.
    p.state.set_checked("idle_timeout_on", true);
    p.state.set_checked("session_timeout_on", true);
    p.press(l2tp.server_button);
    EXPECT_TRUE(p.dialogs.shown.empty());
    EXPECT_NE(profile_line(p.state.output())
                  .find("only-one=yes idle-timeout=00:00:00 session-timeout=00:00:00 rate-limit="),
              std::string::npos);
    // An emptied field is written as well, as an option with nothing behind the equals sign.
    p.set("idle_timeout", "");
    p.press(l2tp.server_button);
    EXPECT_TRUE(p.dialogs.shown.empty());
    EXPECT_NE(profile_line(p.state.output()).find(" idle-timeout= session-timeout=00:00:00"),
              std::string::npos);
}

// The profile named here is the one that the server script adds by default, so the account line
// only works on a router where that script has run. The default user names differ in case between
// the two pages.
TEST(TunnelAccount, LineWithoutMacBinding) {
    PageFixture p(pptp.id);
    p.set("account_mac", "");  // not checked while the box is off
    p.press(pptp.account_button);
    EXPECT_EQ(p.state.output(),
              "/ ppp secret add name=\"velmora\" password=\"KESTREL-PLUM-593\" service=pptp profile=pptp_profile");
    PageFixture q(l2tp.id);
    q.press(l2tp.account_button);
    EXPECT_EQ(q.state.output(),
              "/ ppp secret add name=\"VELMORA\" password=\"KESTREL-PLUM-593\" service=l2tp profile=l2tp_profile");
    EXPECT_TRUE(p.dialogs.shown.empty());
    EXPECT_TRUE(q.dialogs.shown.empty());
}

TEST(TunnelAccount, MacChecksLookAtTheTextAsTyped) {
    // Unlike the time-outs, the MAC is compared before it is trimmed.
    struct Case {
        std::string mac, message, caller_id;  // message empty: the line is written
    };
    const std::vector<Case> cases = {
        {"", "绑定的MAC不能为不能为空!", ""},
        {"00-00-00-00-00", "绑定的MAC不能为:00-00-00-00-00", ""},
        {"00-0C-29-AA-BB-CC", "", " caller-id=00-0C-29-AA-BB-CC profile="},
        // blanks make the typed text differ, so both checks pass; the line takes it trimmed
        {"   ", "", " caller-id= profile="},
        {" 00-00-00-00-00", "", " caller-id=00-00-00-00-00 profile="},
    };
    for (const auto& page : both) {
        for (const auto& c : cases) {
            SCOPED_TRACE(page.kind + " mac=[" + c.mac + "]");
            PageFixture p(page.id);
            p.state.write_output("kept");
            // The box is addressed by its control name here, while other tests use field ids such
            // as "idle_timeout_on"; set_checked is given both.
            p.state.set_checked(page.bind_mac_box, true);
            p.set("account_mac", c.mac);
            p.press(page.account_button);
            if (!c.message.empty()) {
                ASSERT_EQ(p.dialogs.shown.size(), 1u);
                EXPECT_EQ(p.dialogs.shown[0].text, c.message);
                EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
                EXPECT_EQ(p.state.output(), "kept");
            } else {
                EXPECT_TRUE(p.dialogs.shown.empty());
                // The search text starts at "service=", so caller-id must follow it directly. The
                // rows go on to "profile=", which shows where the trimmed value ends.
                EXPECT_NE(p.state.output().find("service=" + page.kind + c.caller_id), std::string::npos)
                    << p.state.output();
            }
        }
    }
}

TEST(TunnelClient, DefaultRouteLineThenItsNotice) {
    // Indexed in step with the list of both pages: PPTP first, then L2TP, whose default password
    // is a different one.
    const std::vector<std::string> expected = {
        "/ interface pptp-client add name=\"velmora_pptp_client\" connect-to=202.96.134.134 user=\"VELMORA\" password=\"KESTREL-PLUM-593\" add-default-route=yes disabled=no",
        "/ interface l2tp-client add name=\"velmora_l2tp_client\" connect-to=202.96.134.134 user=\"VELMORA\" password=\"QUILL-BARROW-7315\" add-default-route=yes disabled=no",
    };
    for (std::size_t i = 0; i < both.size(); ++i) {
        PageFixture p(both[i].id);
        // Stands in for the fixture's own dialogs and records the output text at the moment each
        // message is shown. That is how the test tells a notice given after the line was written
        // from one given before.
        OutputAtMessage dialogs(p.state);
        press_with(p, dialogs, both[i].default_route_button);
        EXPECT_EQ(p.state.output(), expected[i]);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // The address in the notice is the connect-to address of the line: packets to the tunnel
        // server itself have to stay on the old default route, or the tunnel would be routed into
        // itself.
        EXPECT_EQ(dialogs.shown[0].text, "如果你设置过默认路由规则\r\n请修改为202.96.134.134走原来默认路由！");
        EXPECT_EQ(dialogs.shown[0].title, "信息：");
        EXPECT_EQ(dialogs.output_then[0], expected[i]);  // shown once the line is written
    }
}

TEST(TunnelClient, RouteTableScriptsForEitherPrimaryLine) {
    struct Case {
        bool netcom_primary;
        std::size_t lines;
        std::string first_route, default_route;
    };
    // The networks of the secondary carrier go through its own gateway, and everything else
    // through the primary's default route. The counts are the client line, the "/ ip route" line
    // and two lines per route: 272 is 2 + 2 * 135, that is 134 networks and the default route, and
    // 498 is 2 + 2 * 248.
    const std::vector<Case> cases = {
        {false, 272, "add dst-address=59.80.0.0/14 gateway=10.2.2.2 check-gateway=ping \\",
         "add dst-address=0.0.0.0/0 gateway=10.1.1.1 check-gateway=ping distance=2 \\"},
        {true, 498, "add dst-address=58.14.0.0/15 gateway=10.1.1.1 distance=1 \\",
         "add dst-address=0.0.0.0/0 gateway=10.2.2.2 check-gateway=ping distance=2 \\"},
    };
    for (const auto& page : both) {
        for (const auto& c : cases) {
            SCOPED_TRACE(page.kind + (c.netcom_primary ? " netcom primary" : " telecom primary"));
            PageFixture p(page.id);
            // The blanks around both gateways must be gone from the routes.
            p.set("telecom_gateway", " 10.1.1.1");
            p.set("netcom_gateway", "10.2.2.2 ");
            p.set("client_name", "vpn1");
            OutputAtMessage dialogs(p.state);
            press_with(p, dialogs,
                       c.netcom_primary ? page.netcom_primary_button : page.telecom_primary_button);
            const std::string script = p.state.output();
            const auto lines = lines_of(script);
            ASSERT_EQ(lines.size(), c.lines);
            EXPECT_TRUE(lines[0].starts_with("/ interface " + page.kind + "-client add name=\"vpn1\" "));
            EXPECT_TRUE(lines[0].ends_with(" add-default-route=yes disabled=no"));
            EXPECT_EQ(lines[1], "/ ip route ");
            EXPECT_EQ(lines[2], c.first_route);
            EXPECT_EQ(lines[lines.size() - 2], c.default_route);
            EXPECT_EQ(lines.back(), "scope=255 target-scope=10 comment=\"\" disabled=no");
            // every route of the table carries the gateway and keeps its ping check
            const std::string gateway = c.netcom_primary ? "10.1.1.1" : "10.2.2.2";
            // Steps over the two-line routes and stops before the last pair, the default route,
            // which uses the other gateway. With 272 lines the last index is 268, and the default
            // route starts at 270.
            for (std::size_t i = 2; i + 2 < lines.size(); i += 2) {
                ASSERT_NE(lines[i].find(" gateway=" + gateway + " "), std::string::npos) << lines[i];
                // Both lines of a route are joined first, because the ping check can stand on
                // either: the first Telecom route has only its distance on the first line, the
                // first Netcom route has the check there.
                ASSERT_NE((lines[i] + lines[i + 1]).find("check-gateway=ping"), std::string::npos);
            }
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, "请开启Telnet服务,然后用超级终端连接运行此脚本!\r\n否则会出错!");
            EXPECT_EQ(dialogs.shown[0].title, "信息：");
            EXPECT_EQ(dialogs.output_then[0], script);  // shown once the script is written
        }
    }
}

namespace {

// The 6.X and 7.X buttons of a twin page, by the control-name stems of its groups.
struct CurrentButtons {
    // The members after kind are stems, not whole control names, and need a family added before
    // they can be pressed.
    std::string id;
    std::string kind, server, account, default_route, telecom_primary, netcom_primary;
    // The family is "6x" or "7x", put straight behind the stem.
    std::string button(const std::string& stem, const std::string& family) const { return stem + family; }
};

// The server stems here are, letter for letter, the names of the older account buttons in the
// first table. Without its suffix such a name writes an account line, and with 6x or 7x it writes
// the server script, so the two tables must not be mixed.
const std::vector<CurrentButtons> current_pages = {
    {"pptp_tunnel", "pptp", "按钮_pptp_自定义脚本生成", "按钮_pptp_帐号脚本生成", "按钮_PPTP_生成作为默认路由脚本",
     "按钮_PPTP_生成作为电信为主", "按钮_PPTP_生成作为网通为主"},
    {"l2tp_tunnel", "l2tp", "按钮_P2TP_自定义脚本生成", "按钮_P2TP_帐号脚本生成", "按钮_P2TP_生成作为默认路由脚本",
     "按钮_P2TP_生成电信为主", "按钮_P2TP_生成网通为主"},
};

}  // namespace

TEST(TunnelServer, CurrentFamiliesInTodaysForms) {
    struct Case {
        std::string family, options;
    };
    // The 7 family has no use-vj-compression; the 6 family still has it.
    const std::vector<Case> cases = {
        {"6x", " use-compression=yes use-vj-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes"},
        {"7x", " use-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes"},
    };
    for (const auto& page : current_pages) {
        // The third octet of the page's default pool, the one thing besides the kind word that
        // tells the two address plans apart.
        const std::string net = page.kind == "pptp" ? "254" : "253";
        for (const auto& c : cases) {
            SCOPED_TRACE(page.kind + " " + c.family);
            PageFixture p(page.id);
            p.press(page.button(page.server, c.family));
            // Only the 7 family gets the check line; the 6 family has just the note in front of
            // the script.
            const std::string check =
                c.family == "7x" ? orvex::gen::router::device_mode_check(page.kind) + "\r\n" : std::string();
            const std::string tag = page.kind + "-server";
            // PPTP needs two openings, TCP 1723 for control and GRE for the data, while L2TP gets
            // one for UDP 1701. The comment on each rule is the tag by which the last line finds
            // it again.
            const std::string accept =
                page.kind == "pptp" ? "/ip firewall filter add chain=input protocol=tcp dst-port=1723 action=accept "
                                      "comment=pptp-server\r\n"
                                      "/ip firewall filter add chain=input protocol=gre action=accept comment=pptp-server\r\n"
                                    : "/ip firewall filter add chain=input protocol=udp dst-port=1701 action=accept "
                                      "comment=l2tp-server\r\n";
            // New filter rules are added at the end, where an earlier drop rule would keep them
            // from being reached. The last line therefore moves the tagged rules in front of the
            // first rule that is neither dynamic nor tagged. The length test comes first because
            // with no other rule there would be no place to move them to.
            EXPECT_EQ(p.state.output(),
                      "# Needs device-mode " + page.kind + "=yes (RouterOS 7.17+)\r\n" + check +
                      "/interface " + page.kind + "-server server set enabled=yes\r\n"
                      "/ip pool add name=" + page.kind + "_pool ranges=172.16." + net + ".2-172.16." + net + ".254\r\n"
                      "/ppp profile add name=" + page.kind + "_profile local-address=172.16." + net +
                      ".1 remote-address=" + page.kind + "_pool" + c.options +
                      " rate-limit=800000/800000 dns-server=202.96.128.143,202.96.128.86\r\n"
                      "/ip firewall nat add chain=srcnat src-address=172.16." + net + ".2-172.16." + net +
                      ".254 action=masquerade\r\n" + accept +
                      ":if ([:len [/ip firewall filter find where !dynamic and comment!=" + tag +
                      "]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=" + tag +
                      "] destination=[:pick [/ip firewall filter find where !dynamic and comment!=" + tag + "] 0]}");
        }
    }
    // The PPTP time-out checks hold on the new buttons too.
    PageFixture p("pptp_tunnel");
    // The field is not touched, so this also shows that the default 00:00:00 is refused as soon as
    // the box is ticked.
    p.state.set_checked("选择框_pptp_空闲超时", true);
    p.press("按钮_pptp_自定义脚本生成7x");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, "空闲超时不能为：00:00:00!");
    EXPECT_EQ(p.state.output(), "");
}

TEST(TunnelAccount, CurrentFamiliesQuoteOnlyWhatNeedsIt) {
    for (const auto& page : current_pages) {
        for (const std::string family : {"6x", "7x"}) {
            PageFixture p(page.id);
            p.press(page.button(page.account, family));
            // The default user names differ between the pages, so only the two ends of the line
            // are compared. The password stands bare here, where the older buttons quote it.
            EXPECT_TRUE(p.state.output().starts_with("/ppp secret add name="));
            EXPECT_TRUE(p.state.output().ends_with(" password=KESTREL-PLUM-593 service=" + page.kind +
                                                   " profile=" + page.kind + "_profile"))
                << p.state.output();
            // The blank and the semicolon only call for quotes; the dollar sign also gets a
            // backslash.
            p.set("account_password", "pa ss;word$");
            p.press(page.button(page.account, family));
            EXPECT_NE(p.state.output().find(" password=\"pa ss;word\\$\" service="), std::string::npos)
                << p.state.output();
        }
    }
}

// The secondary carrier's networks come from today's lists: Unicom's for
// the Netcom line, Telecom's for the Telecom line.
TEST(TunnelClient, CurrentFamiliesRouteTableHasOneLinePerRoute) {
    struct Case {
        bool netcom_primary;
        std::size_t lines;
        std::string first_route, last_route, default_route;
    };
    // The lists are fetched when the test runs, so the expected counts and the first and last
    // networks are worked out from them instead of being written down.
    const auto& today = orvex::carriers::current("/tmp/orvex-run");
    const auto& unicom = today.of(orvex::carriers::Carrier::unicom).networks;
    const auto& telecom = today.of(orvex::carriers::Carrier::telecom).networks;
    // front() and back() on an empty list are undefined, so the test has to stop here before the
    // cases are built.
    ASSERT_FALSE(unicom.empty() || telecom.empty());
    // Besides the networks there are three lines: the client, "/ip route" and the default route,
    // so 100 networks would give 103 lines. Carrier routes have distance 1 and the default route
    // 2. When a gateway stops answering pings its routes go inactive, and that traffic falls back
    // to the primary's default route.
    const std::vector<Case> cases = {
        {false, unicom.size() + 3,
         "add dst-address=" + unicom.front() + " gateway=10.2.2.2 check-gateway=ping distance=1 comment=netcom",
         "add dst-address=" + unicom.back() + " gateway=10.2.2.2 check-gateway=ping distance=1 comment=netcom",
         "add dst-address=0.0.0.0/0 gateway=10.1.1.1 check-gateway=ping distance=2 comment=telecom"},
        {true, telecom.size() + 3,
         "add dst-address=" + telecom.front() + " gateway=10.1.1.1 check-gateway=ping distance=1 comment=telecom",
         "add dst-address=" + telecom.back() + " gateway=10.1.1.1 check-gateway=ping distance=1 comment=telecom",
         "add dst-address=0.0.0.0/0 gateway=10.2.2.2 check-gateway=ping distance=2 comment=netcom"},
    };
    for (const auto& page : current_pages) {
        for (const std::string family : {"6x", "7x"}) {
            // The plain client line is checked by itself first, as it is the base from which the
            // first line of the route table script is derived below.
            PageFixture d(page.id);
            // The blank forces quotes round the name, while user and password on the same line
            // stay bare.
            d.set("client_name", "vpn 1");
            d.press(page.button(page.default_route, family));
            const std::string client_line = "/interface " + page.kind + "-client add name=\"vpn 1\" connect-to=202.96.134.134 user=VELMORA password=" +
                                            (page.kind == "pptp" ? "KESTREL-PLUM-593" : "QUILL-BARROW-7315") +
                                            " add-default-route=yes disabled=no";
            EXPECT_EQ(d.state.output(), client_line);
            for (const auto& c : cases) {
                SCOPED_TRACE(page.kind + " " + family + (c.netcom_primary ? " netcom primary" : " telecom primary"));
                PageFixture p(page.id);
                p.set("telecom_gateway", "10.1.1.1");
                p.set("netcom_gateway", "10.2.2.2");
                p.set("client_name", "vpn 1");
                p.press(page.button(c.netcom_primary ? page.netcom_primary : page.telecom_primary, family));
                const auto lines = lines_of(p.state.output());
                ASSERT_EQ(lines.size(), c.lines);
                // The tunnel carries the secondary's routes only: its own
                // default route would take over the primary's.
                EXPECT_EQ(lines[0], std::regex_replace(client_line, std::regex("add-default-route=yes"),
                                                       "add-default-route=no"));
                EXPECT_EQ(lines[1], "/ip route");
                EXPECT_EQ(lines[2], c.first_route);
                // The default route closes the table, so the last network stands one line before
                // it.
                EXPECT_EQ(lines[lines.size() - 2], c.last_route);
                EXPECT_EQ(lines.back(), c.default_route);
                // Runs to the very end, default route included: with one line per route, none may
                // end in a continuation backslash as the older scripts do.
                for (std::size_t i = 2; i < lines.size(); ++i)
                    ASSERT_TRUE(lines[i].starts_with("add dst-address=") && !lines[i].ends_with("\\")) << lines[i];
                ASSERT_EQ(p.dialogs.shown.size(), 1u);
                EXPECT_EQ(p.dialogs.shown[0].text, "请开启Telnet服务,然后用超级终端连接运行此脚本!\r\n否则会出错!");
            }
        }
    }
}
