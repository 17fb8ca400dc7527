// Pages 6, 8 and 10 on 6.X and 7.X with lines of today's carriers: each
// carrier's networks as its address list (first, last and count from the
// lists in use), the marks and routes that send them over the right line,
// and the refresh buttons that replace the lists and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carriers/carrier_lists.h"
#include "checker/check.h"
#include "checker/command_tree.h"
#include "support/recording.h"
#include "text/text.h"

namespace {

using namespace orvex;
using carriers::Carrier;
using test::PageFixture;

// The tests rely on a closing CRLF leaving no empty last piece: a refresh script that ends in CRLF
// is still expected to count networks + 2 lines, and route_lines.back() is taken as the last
// command.
std::vector<std::string> lines_of(const std::string& script) { return text::split(script, "\r\n"); }

// Matches whole lines, so a rule with one more, one fewer or one reordered parameter does not
// count as present.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Empty when the checker finds nothing. Comparing the result with "" therefore makes a failed test
// print each problem on a line of its own.
std::string problems(const std::string& script) {
    std::string list;
    for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
        list += "\n  " + checker::problem_line(p);
    return list;
}

// Expected networks and counts are taken from here at run time, so a changed network list needs no
// change in the tests.
const carriers::CarrierSet& lists() { return carriers::current("/tmp/orvex-run"); }

// The key is the address list's name inside scripts, while the caption below only labels traces.
std::string key(Carrier c) { return std::string(carriers::carrier_key(c)); }
std::string caption(Carrier c) { return std::string(carriers::carrier_caption(c)); }

// The script holds the carrier's whole list, replaced by name: the remove,
// then one add per network, first and last as in the list in use.
void expect_list(const std::vector<std::string>& lines, Carrier c) {
    const std::vector<std::string>& networks = lists().of(c).networks;
    // An empty list would make front() and back() undefined, so this has to come first. ASSERT
    // leaves only this helper, not the calling test, and it compiles only because the helper
    // returns void.
    ASSERT_FALSE(networks.empty());
    const std::string add = "add list=" + key(c) + " address=";
    const auto remove = std::find(lines.begin(), lines.end(), "remove [find list=" + key(c) + "]");
    ASSERT_NE(remove, lines.end()) << key(c);
    EXPECT_EQ(*(remove - 1), "/ip firewall address-list");
    // Counts over the whole script, so a list written twice fails even when its first copy is
    // right. The prefix runs on to " address=", which keeps a longer list name from being counted.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(add); }),
              static_cast<std::ptrdiff_t>(networks.size()));
    EXPECT_EQ(*(remove + 1), add + networks.front());
    // The adds follow the remove directly: with 3 networks they sit at remove + 1 to remove + 3,
    // so the offset of the last one equals the size.
    EXPECT_EQ(*(remove + networks.size()), add + networks.back());
}

// Builds the complete expected rule. The line's name serves as both connection mark and comment. A
// share, when given, must bring its own leading space, because it is inserted straight before "
// action=".
std::string mark(const std::string& lan, Carrier c, const std::string& line, const std::string& share = "") {
    return "/ip firewall mangle add chain=prerouting in-interface=" + lan + " dst-address-list=" + key(c) +
           " connection-state=new connection-mark=no-mark" + share +
           " action=mark-connection new-connection-mark=" + line + " passthrough=yes comment=" + line;
}

// ---- page 10 -----------------------------------------------------------------

const std::string dual_install = "按钮_电信网通双线_脚本生成";
// This name and the refresh name below are stems: a family such as "6x" or "7x" is appended to get
// a button's real name.
const std::string dual_routes = "按钮_电信网通双线_路由表";
const std::string dual_refresh = "按钮_电信网通双线_更新运营商地址库";

// first goes into the telecom_carrier box and second into the netcom_carrier box, whatever
// carriers they are. second_primary ticks the radio button that makes line2 the primary line.
struct Pair {
    Carrier first, second;
    bool second_primary;
};

// The pairs are ordered, so telecom+mobile and mobile+telecom both run. The one extra pair covers
// the swapped roles, where line2 is primary.
TEST(DualLineCarriers, EachPairSendsTheSecondaryCarrierOverItsLine) {
    std::vector<Pair> pairs;
    for (const Carrier a : carriers::all_carriers)
        for (const Carrier b : carriers::all_carriers)
            if (a != b) pairs.push_back({a, b, false});
    pairs.push_back({Carrier::mobile, Carrier::telecom, true});
    for (const Pair& pair : pairs)
        for (const std::string family : {"6x", "7x"}) {
            SCOPED_TRACE(caption(pair.first) + "+" + caption(pair.second) + (pair.second_primary ? " (second primary) " : " ") + family);
            PageFixture p("dual_line");
            // The enum value is used as the box's index, so the order of Carrier must stay the
            // order of the box's items.
            p.state.at("telecom_carrier").index = static_cast<int>(pair.first);
            p.state.at("netcom_carrier").index = static_cast<int>(pair.second);
            if (pair.second_primary) p.state.set_checked("单选框_网通", true);
            // For mobile+telecom with the second primary, the secondary carrier is mobile on line1
            // and the primary line is line2. In the other pairs the second carrier is secondary,
            // on line2.
            const Carrier secondary = pair.second_primary ? pair.first : pair.second;
            const std::string secondary_line = pair.second_primary ? "line1" : "line2";
            const std::string primary_line = pair.second_primary ? "line2" : "line1";

            p.press(dual_install + family);
            const std::string install = p.state.output();
            const auto install_lines = lines_of(install);
            EXPECT_TRUE(has(install_lines, mark("ether3", secondary, secondary_line))) << install;
            // The primary carrier gets no marking rule of its own. Its traffic needs none, since
            // it follows the default route with distance 1.
            EXPECT_EQ(install.find("dst-address-list=" + key(pair.second_primary ? pair.second : pair.first)),
                      std::string::npos);
            if (family == "7x") {
                EXPECT_EQ(problems(install), "");
            }

            p.press(dual_routes + family);
            const std::string routes = p.state.output();
            const auto route_lines = lines_of(routes);
            expect_list(route_lines, secondary);
            // Gateways belong to the lines, not to the carriers: changing the primary swaps which
            // one gets distance 1, but line1 and line2 keep their addresses.
            const std::string primary_gateway = pair.second_primary ? "202.102.152.2" : "202.96.134.134";
            const std::string secondary_gateway = pair.second_primary ? "202.96.134.134" : "202.102.152.2";
            // The two default routes must be the last two lines, primary first. The one with
            // distance 2 takes over when the ping check finds the primary gateway dead.
            EXPECT_EQ(route_lines[route_lines.size() - 2], "/ip route add dst-address=0.0.0.0/0 gateway=" +
                                                                primary_gateway + " check-gateway=ping distance=1 comment=" +
                                                                primary_line);
            EXPECT_EQ(route_lines.back(), "/ip route add dst-address=0.0.0.0/0 gateway=" + secondary_gateway +
                                              " check-gateway=ping distance=2 comment=" + secondary_line);
            if (family == "7x") {
                EXPECT_EQ(problems(routes), "");
            }

            p.press(dual_refresh + family);
            const auto refresh = lines_of(p.state.output());
            EXPECT_TRUE(p.state.output().ends_with("\r\n"));
            // The two extra lines are the address-list menu line and the remove. Any mark or route
            // written by the refresh would raise the count.
            EXPECT_EQ(refresh.size(), lists().of(secondary).networks.size() + 2);
            expect_list(refresh, secondary);
        }
}

// With the same carrier on both lines there is no secondary one, so neither marks nor lists are
// written. Refresh then has nothing to replace and must leave the "kept" text in the box and show
// a message.
TEST(DualLineCarriers, OneCarrierOnBothLinesHasNothingToSplit) {
    PageFixture p("dual_line");
    p.state.at("telecom_carrier").index = 2;
    p.state.at("netcom_carrier").index = 2;
    p.press(dual_install + "7x");
    EXPECT_EQ(p.state.output().find("dst-address-list="), std::string::npos);
    p.press(dual_routes + "7x");
    EXPECT_EQ(p.state.output().find("address-list"), std::string::npos);
    p.state.write_output("kept");
    p.press(dual_refresh + "6x");
    EXPECT_EQ(p.state.output(), "kept");
    ASSERT_FALSE(p.dialogs.shown.empty());
}

// The old families keep the old Telecom and Netcom tables, whatever the boxes say.
TEST(DualLineCarriers, OldFamiliesKeepTheirTables) {
    // Page a keeps the boxes as the fixture sets them and page b changes both. Equal output shows
    // that the 2x button does not read them.
    PageFixture a("dual_line");
    a.press(dual_routes + "2x");
    PageFixture b("dual_line");
    b.state.at("telecom_carrier").index = 2;
    b.state.at("netcom_carrier").index = 0;
    b.press(dual_routes + "2x");
    EXPECT_EQ(a.state.output(), b.state.output());
    EXPECT_EQ(a.state.output().find("address-list"), std::string::npos);
}

// ---- pages 6 and 8 -------------------------------------------------------------

struct LinePage {
    // Lets one test body run on both pages. The strings are the page id, the list box name and the
    // button name stems; carrier_column is the zero-based cell that holds the carrier's caption.
    std::string page;
    std::string list, install, refresh;
    std::size_t carrier_column;
};

const LinePage static_balance{"multi_line_static_balance", "超级列表框_多线固定IP负载发装列表", "按钮_多线固定IP负载均衡_生成",
                              "按钮_多线固定IP负载均衡_更新运营商地址库", 4};
const LinePage pppoe_balance{"multi_line_pppoe_balance", "超级列表框_pppoe多线负载均衡_列表", "按钮__pppoe多线负载均衡_",
                             "按钮__pppoe多线负载均衡_更新运营商地址库", 3};

// Row k becomes line k of the script: k = 2 gives ether3 and, on the static page, gateway
// 61.1.2.1. Interfaces start at ether2 because the expected marks use ether1 as the LAN side. An
// empty cell names no carrier, and rows are appended to those already there.
void add_lines(PageFixture& p, const LinePage& page, const std::vector<std::string>& carrier_cells) {
    auto& rows = p.state.at(page.list).rows;
    for (std::size_t k = 1; k <= carrier_cells.size(); ++k) {
        const std::string n = std::to_string(k);
        std::vector<std::string> row = page.page == "multi_line_static_balance"
                                           ? std::vector<std::string>{"61.1." + n + ".2", "30", "61.1." + n + ".1",
                                                                      "ether" + std::to_string(k + 1), ""}
                                           : std::vector<std::string>{"u" + n + "@isp", "p" + n,
                                                                      "ether" + std::to_string(k + 1), ""};
        row[page.carrier_column] = carrier_cells[k - 1];
        rows.push_back(row);
    }
}

// The two pages place the family differently: the static page ends in it, while the PPPoE page has
// "生成" after it.
std::string install_button(const LinePage& page, const std::string& family) {
    return page.page == "multi_line_static_balance" ? page.install + family : page.install + family + "生成";
}

// Each carrier has a single line here, so its marks carry no classifier. The general balancing
// still divides by all lines: remainder 2 of 3 goes to line3.
TEST(MultiLineCarriers, ThreeLinesOfThreeCarriersEachTakeTheirCarrier) {
    for (const LinePage* page : {&static_balance, &pppoe_balance})
        for (const std::string family : {"6x", "7x"}) {
            SCOPED_TRACE("page " + page->page + " " + family);
            PageFixture p(page->page);
            add_lines(p, *page, {"电信", "联通", "移动"});
            p.press(install_button(*page, family));
            const std::string script = p.state.output();
            const auto lines = lines_of(script);
            EXPECT_TRUE(has(lines, mark("ether1", Carrier::telecom, "line1"))) << script.substr(0, 4000);
            EXPECT_TRUE(has(lines, mark("ether1", Carrier::unicom, "line2")));
            EXPECT_TRUE(has(lines, mark("ether1", Carrier::mobile, "line3")));
            for (const Carrier c : carriers::all_carriers) expect_list(lines, c);
            // Everything else still balanced over the three lines.
            EXPECT_NE(script.find("per-connection-classifier=both-addresses:3/2 action=mark-connection "
                                  "new-connection-mark=line3"),
                      std::string::npos);
            if (family == "7x") {
                EXPECT_EQ(problems(script), "");
            }
        }
}

TEST(MultiLineCarriers, TwoLinesOfOneCarrierShareItsConnections) {
    PageFixture p("multi_line_static_balance");
    add_lines(p, static_balance, {"电信", "", "电信"});
    p.press(static_balance.install + "7x");
    const auto lines = lines_of(p.state.output());
    // The divisor counts the carrier's own lines, not all three, and the remainder is the position
    // among those. line3 is the second telecom line, hence 2/1.
    EXPECT_TRUE(has(lines, mark("ether1", Carrier::telecom, "line1", " per-connection-classifier=both-addresses:2/0")));
    EXPECT_TRUE(has(lines, mark("ether1", Carrier::telecom, "line3", " per-connection-classifier=both-addresses:2/1")));
    // This text also occurs inside "dst-address-list=unicom", so one search rules out both the
    // list and the marks that would use it.
    EXPECT_EQ(p.state.output().find("list=unicom"), std::string::npos);
    EXPECT_EQ(p.state.output().find("list=mobile"), std::string::npos);
    expect_list(lines, Carrier::telecom);
}

TEST(MultiLineCarriers, RefreshReplacesTheNamedCarriersListsOnly) {
    for (const LinePage* page : {&static_balance, &pppoe_balance}) {
        SCOPED_TRACE("page " + page->page);
        PageFixture p(page->page);
        add_lines(p, *page, {"移动", "", "联通"});
        p.press(page->refresh + "7x");
        const std::string v7 = p.state.output();
        p.press(page->refresh + "6x");
        EXPECT_EQ(p.state.output(), v7);
        const auto lines = lines_of(v7);
        // Two carriers are named, each with a menu line and a remove besides its networks, which
        // makes the 4. The row without a carrier adds nothing.
        EXPECT_EQ(lines.size(), lists().of(Carrier::unicom).networks.size() +
                                    lists().of(Carrier::mobile).networks.size() + 4);
        for (const std::string& line : lines)
            ASSERT_TRUE(line == "/ip firewall address-list" || line.starts_with("remove [find list=") ||
                        line.starts_with("add list="))
                << line;
        expect_list(lines, Carrier::unicom);
        expect_list(lines, Carrier::mobile);
        EXPECT_EQ(v7.find("list=telecom"), std::string::npos);
        EXPECT_EQ(problems(v7), "");
    }
}

TEST(MultiLineCarriers, RefreshWithNoCarrierNamedSaysSoAndWritesNothing) {
    PageFixture p("multi_line_pppoe_balance");
    add_lines(p, pppoe_balance, {"", ""});
    p.state.write_output("kept");
    p.press(pppoe_balance.refresh + "7x");
    EXPECT_EQ(p.state.output(), "kept");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
}

}  // namespace
