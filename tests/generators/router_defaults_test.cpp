// The forms that adjust the router as it is: placed filter rules, FastTrack,
// the WAN DNS drop and the device-mode lines.
#include "generators/router_defaults.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "text/text.h"

namespace {

using namespace orvex;
namespace router = gen::router;

// Gives one indented line for each problem the checker finds against the command trees of all
// releases. An empty string therefore means no objection, and a failed comparison with "" prints
// the problems themselves.
std::string problem_list(const std::string& script) {
    std::string list;
    for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
        list += "\n  " + checker::problem_line(p);
    return list;
}

}  // namespace

// The move goes by comment, not by position: one find collects the tagged rules, the other takes
// the first rule that is not dynamic and has a different comment as the destination. The :len
// guard skips the move when no such rule exists, since :pick would then have nothing to give.
TEST(RouterDefaults, PlacedRulesAreAddedTaggedThenMovedAboveTheFirstRuleNotOurs) {
    EXPECT_EQ(router::placed_filter_rules("pptp-server", {"chain=input protocol=tcp dst-port=1723 action=accept",
                                                          "chain=input protocol=gre action=accept"}),
              (std::vector<std::string>{
                  "/ip firewall filter add chain=input protocol=tcp dst-port=1723 action=accept comment=pptp-server",
                  "/ip firewall filter add chain=input protocol=gre action=accept comment=pptp-server",
                  ":if ([:len [/ip firewall filter find where !dynamic and comment!=pptp-server]] > 0) do={"
                  "/ip firewall filter move [/ip firewall filter find where comment=pptp-server] "
                  "destination=[:pick [/ip firewall filter find where !dynamic and comment!=pptp-server] 0]}",
              }));
    // A tag that needs quotes is quoted alike where the rules get it and
    // where the move finds them.
    const auto quoted = router::placed_filter_rules("a b", {"chain=input action=drop"});
    EXPECT_EQ(quoted[0], "/ip firewall filter add chain=input action=drop comment=\"a b\"");
    // place_tagged_rules takes the tag as it is to appear in the command, so the quotes are passed
    // in here, while placed_filter_rules adds them to the raw tag itself.
    EXPECT_EQ(quoted[1], router::place_tagged_rules("\"a b\""));
}

TEST(RouterDefaults, FastTrackIsFoundByWhatItDoes) {
    const auto off = router::fasttrack_off();
    // The size is asserted before the elements are read, because an index past the end of a vector
    // is undefined.
    ASSERT_EQ(off.size(), 2u);
    EXPECT_TRUE(off[0].starts_with("# ")) << off[0];
    EXPECT_EQ(off[1], "/ip firewall filter disable [find action=fasttrack-connection]");
    const auto skip = router::fasttrack_skip_marked();
    ASSERT_EQ(skip.size(), 2u);
    // With connection-mark=no-mark the rule matches unmarked connections only, so marked ones stay
    // on the normal path, where mangle rules and queues still see them.
    EXPECT_EQ(skip[1], "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark");
}

TEST(RouterDefaults, DnsDropCoversUdpAndTcpOnEveryWanAndIsPlaced) {
    const auto lines = router::dns_wan_drop({"ether1", "pppoe-out1"});
    // Two protocols on two WANs make four drop rules, and the move is the fifth line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether1 action=drop "
                        "comment=dns-wan-drop");
    // Index 3 is TCP on the second WAN. Together with UDP on the first WAN at index 0 it pins both
    // ends of the rule order.
    EXPECT_EQ(lines[3], "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 "
                        "action=drop comment=dns-wan-drop");
    // The move has to come last: it finds the rules by their comment, so they must already have
    // been added.
    EXPECT_EQ(lines[4], router::place_tagged_rules("dns-wan-drop"));
}

TEST(RouterDefaults, DeviceModeLinesAreShortAsciiAndCheckOnSevenOnly) {
    // The vector type is spelled out because the function also accepts a single name, and bare
    // braces around two literals could be taken for a pointer range that builds one string.
    const std::string note = router::device_mode_note(std::vector<std::string_view>{"scheduler", "fetch"});
    EXPECT_EQ(note, "# Needs device-mode scheduler=yes fetch=yes (RouterOS 7.17+)");
    EXPECT_EQ(router::device_mode_note("scheduler"), "# Needs device-mode scheduler=yes (RouterOS 7.17+)");
    // On v6 the note is the whole result, with no check line after it.
    EXPECT_EQ(router::device_mode_lines(gen::Family::v6, {"scheduler"}, "scheduler"),
              std::vector<std::string>{router::device_mode_note("scheduler")});
    const auto seven = router::device_mode_lines(gen::Family::v7, {"scheduler", "fetch"}, "fetch");
    ASSERT_EQ(seven.size(), 2u);
    // The list names the features for the note, while the last argument alone picks the one the
    // check reads: here fetch, not scheduler.
    EXPECT_EQ(seven[1], router::device_mode_check("fetch"));
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison, hence
    // the cast to unsigned char.
    for (const std::string& line : seven)
        for (const char ch : line) EXPECT_TRUE(static_cast<unsigned char>(ch) < 0x80) << line;
}

// The read runs through :parse, so the trees do not see it inside the
// string: the command it parses is checked on its own.
TEST(RouterDefaults, TheDeviceModeReadIsACommandOfBothTrees) {
    for (const std::string feature : {"scheduler", "fetch"}) {
        const std::string check = router::device_mode_check(feature);
        // The group takes what stands between the brackets of the parsed string, up to the first
        // closing one. For fetch that is "/system device-mode get fetch".
        static const std::regex parsed(R"re(:parse ":return \[([^\]]*)\]")re");
        std::smatch m;
        const bool found = std::regex_search(check, m, parsed);
        ASSERT_TRUE(found) << check;
        EXPECT_EQ(m[1].str(), "/system device-mode get " + feature);
        EXPECT_EQ(problem_list(m[1].str()), "");
        // The empty handler swallows a failed read, so the script carries on after it.
        EXPECT_NE(check.find("on-error={}"), std::string::npos) << check;
    }
    // The counter-check: a wrong command must be reported, or the empty lists above would prove
    // nothing about this menu.
    EXPECT_NE(problem_list("/system device-mode get nosuchthing value-nam=x"), "");
}

TEST(RouterDefaults, EveryFormPassesBothTrees) {
    // The lines of all forms are joined into one script, so a single check covers them together.
    std::vector<std::string> lines = router::placed_filter_rules("tag", {"chain=input protocol=udp dst-port=1701 action=accept"});
    for (const auto& more : {router::fasttrack_off(), router::fasttrack_skip_marked(), router::dns_wan_drop({"ether1"}),
                             router::device_mode_lines(gen::Family::v7, {"scheduler"}, "scheduler")})
        lines.insert(lines.end(), more.begin(), more.end());
    EXPECT_EQ(problem_list(text::join_crlf(lines)), "");
}
