// 6.X and 7.X scripts on the router as it is: one running the default
// configuration (FastTrack, an input chain that drops the WAN side, accept
// rules for established traffic and ICMP) and a blank one. Each case presses
// a button on a page and names the lines its script must and must not hold.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "generators/router_defaults.h"
#include "support/recording.h"
#include "text/text.h"

namespace {

using namespace orvex;
using test::PageFixture;

std::vector<std::string> script_lines(const std::string& script) { return text::split(script, "\r\n"); }

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

bool mentions(const std::string& script, const std::string& part) { return script.find(part) != std::string::npos; }

std::string problem_list(const std::string& script) {
    std::string list;
    for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
        list += "\n  " + checker::problem_line(p);
    return list;
}

struct Case {
    std::string page;
    std::string stem;  // the button's name without its family suffix
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> present;  // whole lines
    std::vector<std::string> absent;   // parts no line may hold
};

const std::string fasttrack_off = "/ip firewall filter disable [find action=fasttrack-connection]";
const std::string fasttrack_note = "# FastTrack disabled so queues see every packet.";

std::string place_line(const std::string& comment) {
    const std::string others = "[/ip firewall filter find where !dynamic and comment!=" + comment + "]";
    return ":if ([:len " + others + "] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=" +
           comment + "] destination=[:pick " + others + " 0]}";
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // FastTrack off where queues limit.
        {"queues", "按钮_脚本生成", {}, {fasttrack_off}, {"FastTrack skip these queues"}},
        {"pcq_dynamic", "按钮_pcq生成", {}, {fasttrack_off}, {"FastTrack skip these queues"}},
        {"pcq_overall", "按钮_PCQ整体_生成", {}, {fasttrack_off}, {"FastTrack skip these queues"}},
        // Filter rules placed above the default rules.
        {"ping_limits", "按钮_禁止内网Ping", {}, {place_line("\"192.168.0.0 prohibited from the Ping\"")}, {"move this rule"}},
        {"ping_limits", "按钮_禁止外网Ping", {}, {place_line("\"Prohibition of the net from outside the Ping\"")}, {"move this rule"}},
        {"connection_limit", "按钮_tcp_生成", {}, {place_line("tcp-connection-limit")}, {}},
        {"connection_limit",
         "按钮_tcp_网段生成",
         {},
         {place_line(R"("TCP\C1\AC\BD\D3\CA\FD\CF\DE\D6\C6\CE\AA:200")")},
         {}},
        {"port_ip_blocking", "按钮_封锁_生成", {{"block_port_comment", ""}}, {place_line("port-block")}, {"comment=\"\""}},
        {"port_ip_blocking", "按钮_封锁ip_生成", {{"block_ip_comment", "web"}}, {place_line("\"web\"")}, {}},
        {"port_ip_blocking", "按钮_另类封ip_生成", {{"list_name", "bad"}}, {place_line("\"bad\"")}, {}},
        {"keyword_blocking", "按钮_tcp_自定义脚本生成", {{"keyword_comment", ""}}, {place_line("keyword-block")}, {"comment=\"\""}},
        // Page 17: the services by their names today.
        {"app_blocking",
         "按钮_封QQ音乐",
         {},
         {"/ip firewall address-list add list=BlockadeQqMusic address=y.qq.com",
          "/ip firewall filter add chain=forward dst-address-list=BlockadeQqMusic action=drop comment=BlockadeQqMusic",
          "/ip firewall filter add chain=forward protocol=tcp tls-host=\"*.qqmusic.qq.com\" action=drop "
          "comment=BlockadeQqMusic",
          place_line("BlockadeQqMusic")},
         {"未完善"}},
        {"app_blocking",
         "按钮_封PPlive",
         {},
         {"/ip firewall address-list add list=BlockadePPlive address=pptv.com", place_line("BlockadePPlive")},
         {"未完善"}},
        {"app_blocking",
         "按钮_封腾讯直播",
         {},
         {"/ip firewall address-list add list=BlockadeQqLive address=v.qq.com",
          "/ip firewall filter add chain=forward protocol=tcp tls-host=\"*.v.qq.com\" action=drop comment=BlockadeQqLive",
          place_line("BlockadeQqLive")},
         {"未完善"}},
        // Tunnel servers reachable; L2TP rates rx/tx = upload/download.
        {"pptp_tunnel",
         "按钮_pptp_自定义脚本生成",
         {},
         {"/ip firewall filter add chain=input protocol=tcp dst-port=1723 action=accept comment=pptp-server",
          "/ip firewall filter add chain=input protocol=gre action=accept comment=pptp-server",
          place_line("pptp-server")},
         {}},
        {"l2tp_tunnel",
         "按钮_P2TP_自定义脚本生成",
         {{"client_upload", "100"}, {"client_download", "200"}},
         {"/ip firewall filter add chain=input protocol=udp dst-port=1701 action=accept comment=l2tp-server",
          place_line("l2tp-server")},
         {"rate-limit=1600000/800000"}},
        // Tunnel clients never take over the primary's default route.
        {"pptp_tunnel", "按钮_PPTP_生成作为电信为主", {}, {}, {"add-default-route=yes"}},
        {"pptp_tunnel", "按钮_PPTP_生成作为网通为主", {}, {}, {"add-default-route=yes"}},
        {"l2tp_tunnel", "按钮_P2TP_生成电信为主", {}, {}, {"add-default-route=yes"}},
        {"l2tp_tunnel", "按钮_P2TP_生成网通为主", {}, {}, {"add-default-route=yes"}},
        // The PPPoE server's pool source-NATed.
        {"pppoe_server",
         "按钮_PPPOE_自定义脚本生成",
         {{"pool_range", "10.9.0.2-10.9.0.254"}},
         {"/ip firewall nat add chain=srcnat src-address=10.9.0.2-10.9.0.254 action=masquerade"},
         {}},
        // Scheduled reboot and shutdown under names of their own, and the
        // scripts that need the scheduler or fetch say so.
        {"schedule",
         "按钮_关机_生成",
         {},
         {"# Needs device-mode scheduler=yes (RouterOS 7.17+)"},
         {}},
        {"schedule",
         "按钮_重启_生成",
         {},
         {"# Needs device-mode scheduler=yes (RouterOS 7.17+)"},
         {"name=\"Timing Shutdown\""}},
        {"ddns", "按钮_DDNS_生成", {}, {"# Needs device-mode scheduler=yes fetch=yes (RouterOS 7.17+)"}, {}},
    };
    return all;
}

std::string press(const Case& c, const std::string& suffix) {
    PageFixture p(c.page);
    for (const auto& [key, value] : c.fields) p.set(key, value);
    p.press(c.stem + suffix);
    return p.state.output();
}

}  // namespace

TEST(RouterAsItIs, EachButtonWritesWhatTheRouterNeedsOnSixAndSeven) {
    for (const Case& c : cases())
        for (const std::string suffix : {"6x", "7x"}) {
            const std::string where = "page " + c.page + " " + c.stem + suffix;
            const std::string script = press(c, suffix);
            ASSERT_FALSE(script.empty()) << where;
            const auto lines = script_lines(script);
            for (const std::string& line : c.present) EXPECT_TRUE(has_line(lines, line)) << where << " lacks\n" << line << "\nin\n" << script;
            for (const std::string& part : c.absent) EXPECT_FALSE(mentions(script, part)) << where << " holds " << part << "\n" << script;
            if (suffix == "7x") EXPECT_EQ(problem_list(script), "") << where;
        }
}

// The scripts that need a device-mode feature say so on their first line,
// and on 7.X check it at run time; 6.X has no device-mode to read.
TEST(RouterAsItIs, ScriptsThatNeedTheSchedulerOrFetchSaySoFirst) {
    struct Need {
        std::string page;
        std::string stem, checked;
    };
    const std::vector<Need> needs = {
        {"schedule", "按钮_关机_生成", "scheduler"},
        {"schedule", "按钮_重启_生成", "scheduler"},
        {"system_tools", "按钮_删除_close", "scheduler"},
        {"ddns", "按钮_DDNS_生成", "fetch"},
    };
    for (const Need& n : needs) {
        for (const std::string suffix : {"6x", "7x"}) {
            PageFixture p(n.page);
            p.press(n.stem + suffix);
            const auto lines = script_lines(p.state.output());
            ASSERT_GE(lines.size(), 2u) << n.stem << suffix;
            EXPECT_TRUE(lines[0].starts_with("# Needs device-mode ")) << n.stem << suffix << ": " << lines[0];
            const bool checks = mentions(p.state.output(), "/system device-mode get " + n.checked + "]");
            EXPECT_EQ(checks, suffix == "7x") << n.stem << suffix;
            if (suffix == "7x") EXPECT_EQ(lines[1], gen::router::device_mode_check(n.checked)) << n.stem;
        }
    }
}

TEST(RouterAsItIs, RebootAndShutdownSchedulersGetNamesOfTheirOwn) {
    for (const std::string suffix : {"6x", "7x"}) {
        PageFixture p("schedule");
        p.press("按钮_关机_生成" + suffix);
        const std::string shutdown = p.state.output();
        p.press("按钮_重启_生成" + suffix);
        const std::string reboot = p.state.output();
        EXPECT_TRUE(mentions(shutdown, "scheduler add name=\"Timing Shutdown\" on-event=\"/system shutdown\""))
            << shutdown;
        EXPECT_TRUE(mentions(reboot, "scheduler add name=\"Timing Reboot\" on-event=\"/system reboot\"")) << reboot;
        // A name the user typed is kept as typed.
        p.set("reboot_schedule_name", "nightly");
        p.press("按钮_重启_生成" + suffix);
        EXPECT_TRUE(mentions(p.state.output(), "scheduler add name=\"nightly\" ")) << p.state.output();
    }
    // The old families keep their line.
    PageFixture old("schedule");
    old.press("按钮_重启_生成3x");
    EXPECT_TRUE(old.state.output().starts_with("/ system scheduler add name=\"Timing Shutdown\" on-event=\"/ system reboot\""));
}

// L2TP's rx/tx is read from the router's side: rx, what the client sends,
// is its upload. Every family writes upload/download now.
TEST(RouterAsItIs, L2tpRatesAreUploadThenDownloadInEveryFamily) {
    for (const std::string button : {"按钮_P2TP_自定义脚本生成2x3X", "按钮_P2TP_自定义脚本生成6x", "按钮_P2TP_自定义脚本生成7x"}) {
        PageFixture p("l2tp_tunnel");
        p.set("client_upload", "100");
        p.set("client_download", "200");
        p.press(button);
        EXPECT_TRUE(mentions(p.state.output(), " rate-limit=800000/1600000 ")) << button << "\n" << p.state.output();
    }
}

TEST(RouterAsItIs, AppBlockingWithNothingSoundSaysSoAndWritesNothing) {
    for (const std::string stem : {"按钮_封讯雷", "按钮_封QQ旋风", "按钮_封QQ聊天"})
        for (const std::string suffix : {"6x", "7x"}) {
            PageFixture p("app_blocking");
            p.state.write_output("kept");
            p.press(stem + suffix);
            EXPECT_EQ(p.state.output(), "kept") << stem << suffix;
            ASSERT_EQ(p.dialogs.shown.size(), 1u) << stem << suffix;
        }
    // The old families keep their lists.
    PageFixture p("app_blocking");
    p.press("按钮_封讯雷3x");
    EXPECT_TRUE(mentions(p.state.output(), "add list=\"BlockadeXunlei\" address=58.61.39.206")) << p.state.output();
}

// Every filter rule a script adds is followed, later in the script, by the
// line that places the rules with its comment, and no rule with that comment
// is added after it (it would stay at the end).
namespace {

std::string unplaced_rules(const std::string& script) {
    static const std::regex added(R"(^/ip firewall filter add .* comment=("[^"]*"|[^\s}]+)( disabled=no)?\}?$)");
    static const std::regex placed(R"(^:if \(\[:len \[/ip firewall filter find where !dynamic and comment!=(.+)\]\] > 0\) do=)");
    std::map<std::string, int> waiting;  // comment -> rules added since its last placing
    int filter_adds = 0;
    for (const std::string& raw : script_lines(script)) {
        std::string line = raw;
        if (line.starts_with(":for ")) line = line.substr(line.find("do={") + 4);
        std::smatch m;
        if (line.starts_with("/ip firewall filter add")) {
            ++filter_adds;
            if (!std::regex_match(line, m, added)) return "untagged: " + raw;
            ++waiting[m[1].str()];
        } else if (std::regex_search(line, m, placed)) {
            waiting.erase(m[1].str());
        }
    }
    if (filter_adds == 0) return "no filter rule in\n" + script;
    std::string left;
    for (const auto& [comment, n] : waiting) left += comment + " ";
    return left;
}

void expect_placed_by(const std::string& page, const std::string& button) {
    PageFixture p(page);
    p.press(button);
    EXPECT_EQ(unplaced_rules(p.state.output()), "") << "page " << page << " " << button;
}

void expect_placed(const std::string& page, const std::vector<std::string>& buttons) {
    for (const std::string& button : buttons)
        for (const std::string suffix : {"6x", "7x"}) expect_placed_by(page, button + suffix);
}

}  // namespace

TEST(RouterAsItIs, FirewallPagesPlaceEveryRuleTheyAdd) {
    expect_placed("ping_limits", {"按钮_禁止内网Ping", "按钮_禁止外网Ping"});
    expect_placed("connection_limit", {"按钮_tcp_生成", "按钮_tcp_网段生成"});
    expect_placed("app_blocking", {"按钮_封QQ音乐", "按钮_封PPlive", "按钮_封腾讯直播"});
    expect_placed("port_ip_blocking", {"按钮_封锁_生成", "按钮_封锁ip_生成", "按钮_另类封ip_生成"});
    expect_placed("keyword_blocking", {"按钮_tcp_自定义脚本生成"});
}

TEST(RouterAsItIs, ServerPagesPlaceTheirAcceptRules) {
    expect_placed("pptp_tunnel", {"按钮_pptp_自定义脚本生成"});
    expect_placed("l2tp_tunnel", {"按钮_P2TP_自定义脚本生成"});
    expect_placed_by("wireguard", "按钮_WireGuard_生成7x");
}

TEST(RouterAsItIs, TheCheckOfPlacementCatchesARuleLeftAtTheEnd) {
    EXPECT_EQ(unplaced_rules("/ip firewall filter add chain=input action=drop comment=x"), "x ");
    EXPECT_EQ(unplaced_rules(text::join_crlf({place_line("x"), "/ip firewall filter add chain=input action=drop comment=x"})),
              "x ");
    EXPECT_EQ(unplaced_rules("/ip firewall filter add chain=input action=drop"), "untagged: /ip firewall filter add chain=input action=drop");
}
