// Pages 4 to 10 on 6.X and 7.X, on the router as it is: a default
// configuration (FastTrack, input drop from the WAN side) or a blank one.
// Each case presses a button with some lines in the page's list and names
// lines the script must hold and texts it must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "generators/router_defaults.h"
#include "support/recording.h"
#include "text/text.h"

namespace {

using orvex::test::PageFixture;
using Row = std::map<std::string, std::string>;

// Splits at CRLF, so the pieces carry no line ending and can be compared whole with the expected
// lines.
std::vector<std::string> lines_of(const std::string& script) { return orvex::text::split(script, "\r\n"); }

// Rows of the page's line list: each cell from `rows`, else the default of
// the column's entry field.
void add_rows(PageFixture& p, const std::vector<Row>& rows) {
    // The index is kept because it addresses two things in step: the control's description in
    // `p.page.controls` and its live state through `p.state.at`.
    for (std::size_t i = 0; i < p.page.controls.size(); ++i) {
        const orvex::Control& c = p.page.controls[i];
        // Only lists with column keys can be filled, since the keys are what tie a cell to an
        // entry field.
        if (c.kind != orvex::Kind::list || c.column_keys.empty()) continue;
        for (const Row& cells : rows) {
            std::vector<std::string> row;
            // The fallback reads the field's current value, which is the default only while
            // nothing has been set on the fixture. A key in `cells` that matches no column is
            // ignored silently, so a misspelt one leaves the default in place.
            for (const std::string& key : c.column_keys)
                row.push_back(cells.count(key) ? cells.at(key) : p.state.field(key));
            p.state.at(static_cast<int>(i)).rows.push_back(row);
        }
    }
}

const std::vector<Row> static_lines = {
    {{"wan_interface", "ether2"}, {"split_range", "192.168.0.1-192.168.0.100"}},
    {{"wan_ip", "61.1.1.10"}, {"wan_mask", "30"}, {"wan_gateway", "61.1.1.9"}, {"wan_interface", "ether3"},
     {"split_range", "192.168.0.101-192.168.0.200"}},
};
// The interfaces here are the Ethernet ports that carry the PPPoE sessions. The expected drop
// rules name pppoe-out1 and pppoe-out2 instead, because that is where the WAN traffic arrives.
const std::vector<Row> pppoe_lines = {
    {{"account", "a1@isp"}, {"wan_interface", "ether2"}, {"split_range", "192.168.0.1-192.168.0.20"}},
    {{"account", "b2@isp"}, {"wan_interface", "ether3"}, {"split_range", "192.168.0.21-192.168.0.40"}},
};

// FastTrack bypasses mangle, so a marked connection must stay out of it or its later packets would
// lose their routing mark. Matching `no-mark` leaves FastTrack on for unmarked connections only.
const std::string fasttrack_skip = "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark";
const std::string old_note = "# Fasttracked connections skip mangle";
// The range keeps the rule from raising a small MSS: a SYN offering 1460 is lowered to 1440, one
// offering 1400 does not match and passes unchanged.
const std::string clamp = "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 "
                          "action=change-mss new-mss=1440";
// Cannot match inside `clamp`, where `tcp-mss=` stands between the flags and the action, so a case
// can require one and forbid the other.
const std::string unranged_clamp = "tcp-flags=syn action=change-mss";

// The text must equal the generated line to the character, parameter order included, as it is
// looked up as a whole line.
std::string dns_drop(const std::string& protocol, const std::string& interface) {
    return "/ip firewall filter add chain=input protocol=" + protocol + " dst-port=53 in-interface=" + interface +
           " action=drop comment=dns-wan-drop";
}
// Accepting in prerouting ends the chain for the packet, so traffic from the LAN to a directly
// connected network is not marked and sent out by a WAN line.
std::string connected(const std::string& lan, const std::string& network) {
    return "/ip firewall mangle add chain=prerouting in-interface=" + lan + " dst-address=" + network +
           " action=accept comment=connected";
}

struct Case {
    std::string name;
    std::string page;
    std::string button;  // without the family: "6x"/"7x" is put in at `@`
    std::vector<Row> rows;
    std::vector<std::string> present;  // whole lines
    std::vector<std::string> absent;   // texts no line holds
};

// Takes the button by value and edits the copy: "按钮_分流_@生成" with "6x" gives "按钮_分流_6x生成". A name
// without `@` makes `replace` throw std::out_of_range.
std::string for_family(std::string button, const std::string& family) {
    return button.replace(button.find('@'), 1, family);
}

// Must stay below the constants and row tables it copies, as namespace-scope objects in one file
// are initialised in order of definition.
const std::vector<Case> cases = {
    {"single static line: no remote DNS, so nothing to drop", "single_line_static", "按钮_安装_生成@", {}, {clamp},
     {"allow-remote-requests", "dns-wan-drop", unranged_clamp}},
    {"single PPPoE line", "single_line_pppoe", "按钮_pppoe_生成@", {}, {clamp}, {"allow-remote-requests", "dns-wan-drop"}},
    {"static balance", "multi_line_static_balance", "按钮_多线固定IP负载均衡_生成@", static_lines,
     {fasttrack_skip, clamp, dns_drop("udp", "ether2"), dns_drop("tcp", "ether3"),
      connected("ether1", "192.168.0.0/24"), connected("ether1", "202.96.134.128/29"),
      connected("ether1", "61.1.1.8/30"),
      "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark "
      "dst-address-type=!local per-connection-classifier=both-addresses:2/1 action=mark-connection "
      "new-connection-mark=line2 passthrough=yes comment=line2"},
     {old_note, unranged_clamp}},
    {"static split", "multi_line_static_split", "按钮_分流_@生成", static_lines,
     {fasttrack_skip, clamp, dns_drop("tcp", "ether2"), connected("ether1", "61.1.1.8/30"),
      "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.101-192.168.0.200 "
      "connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection "
      "new-connection-mark=line2 passthrough=yes comment=line2"},
     // The old split marked every packet by source, replies included.
     {old_note, unranged_clamp, "dst-address-type=!local action=mark-routing"}},
    {"PPPoE balance", "multi_line_pppoe_balance", "按钮__pppoe多线负载均衡_@生成", pppoe_lines,
     {fasttrack_skip, clamp, dns_drop("udp", "pppoe-out1"), dns_drop("tcp", "pppoe-out2"),
      connected("ether1", "192.168.0.0/24")},
     {old_note, unranged_clamp, "in-interface=ether2 action=drop", "in-interface=ether1 connection-mark=no-mark dst-address-type"}},
    {"PPPoE split", "multi_line_pppoe_split", "按钮_多线分流PPPOE_@生成", pppoe_lines,
     {fasttrack_skip, clamp, dns_drop("udp", "pppoe-out2"), connected("ether1", "192.168.0.0/24"),
      "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.20 "
      "connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection "
      "new-connection-mark=line1 passthrough=yes comment=line1"},
     {old_note, unranged_clamp, "dst-address-type=!local action=mark-routing"}},
    {"dual line install: replies by the incoming line", "dual_line", "按钮_电信网通双线_脚本生成@", {},
     {fasttrack_skip, clamp, dns_drop("udp", "ether1"), dns_drop("tcp", "ether2"),
      connected("ether3", "202.102.152.0/29"),
      "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark "
      "action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
      "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 "
      "passthrough=no comment=line2"},
     {unranged_clamp}},
    {"dual line routes: fail-over both ways", "dual_line", "按钮_电信网通双线_路由表@", {},
     {"/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=1 comment=line1",
      "/ip route add dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=2 comment=line2"},
     {}},
};

class RouterAsItIs : public testing::TestWithParam<Case> {};

// Test names may hold only letters, digits and underscores, which the case names do not keep to,
// so the index is used. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Routing, RouterAsItIs, testing::ValuesIn(cases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_P(RouterAsItIs, ScriptHoldsWhatThePageNeedsOnBothFamilies) {
    const Case& c = GetParam();
    for (const std::string family : {"6x", "7x"}) {
        // Puts the readable case name and the family on each failure, since the test's own name
        // shows only an index.
        SCOPED_TRACE(c.name + ", " + family);
        // A new fixture for each family, so the 7x run starts without the rows and output of the
        // 6x run.
        PageFixture p(c.page);
        add_rows(p, c.rows);
        p.press(for_family(c.button, family));
        const std::string& script = p.state.output();
        // An empty script would pass the whole `absent` list, so it has to stop the test here.
        ASSERT_FALSE(script.empty());
        const auto lines = lines_of(script);
        for (const std::string& want : c.present)
            EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want << "\n" << script;
        // Searches the script as one text, so a forbidden part is also found inside a longer line
        // or a script comment.
        for (const std::string& text : c.absent) EXPECT_EQ(script.find(text), std::string::npos) << text;
    }
}

// Each family of pages that adds filter rules: every rule carries a comment,
// and the rules of one comment are followed at once by the move that puts
// them at the top, above the default rules where an `add` alone would leave
// them after the final drop.
struct Placement {
    // Becomes the test's name, so it must be unique and made of letters, digits and underscores.
    std::string name;
    std::string page;
    // The full name with its family already in it; no `@` is replaced here.
    std::string button;
    std::vector<Row> rows;
};

class FilterRules : public testing::TestWithParam<Placement> {};

INSTANTIATE_TEST_SUITE_P(Routing, FilterRules,
                         testing::Values(Placement{"multi_line_static", "multi_line_static_split", "按钮_分流_7x生成", static_lines},
                                         Placement{"multi_line_pppoe", "multi_line_pppoe_balance", "按钮__pppoe多线负载均衡_6x生成", pppoe_lines},
                                         Placement{"dual_line", "dual_line", "按钮_电信网通双线_脚本生成7x", {}}),
                         [](const auto& info) { return info.param.name; });

TEST_P(FilterRules, AreMovedAboveTheDefaultRulesNotAppended) {
    const Placement& c = GetParam();
    PageFixture p(c.page);
    add_rows(p, c.rows);
    p.press(c.button);
    const auto lines = lines_of(p.state.output());
    // With its trailing space the prefix picks out added rules only, passing over `filter set` and
    // `filter move` lines.
    const std::string add = "/ip firewall filter add ";
    std::size_t rules = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with(add)) continue;
        ++rules;
        const auto at = lines[i].find(" comment=");
        ASSERT_NE(at, std::string::npos) << lines[i];
        // Skips the 9 characters of " comment=" and takes the rest of the line, quotes included,
        // so the comment has to be the rule's last parameter.
        const std::string comment = lines[i].substr(at + 9);
        std::size_t next = i + 1;
        // Steps over neighbouring rules with the same comment. For a udp and a tcp rule both
        // tagged dns-wan-drop, the udp rule skips the tcp one and both are checked against the
        // same following line.
        while (next < lines.size() && lines[next].starts_with(add) && lines[next].ends_with(" comment=" + comment))
            ++next;
        // Also guards the `lines[next]` read below from running past the end.
        ASSERT_LT(next, lines.size()) << "the script ends on the rule " << lines[i];
        // The expected line comes from the generator's own helper, so this checks where the move
        // stands and which comment it names, not its wording.
        EXPECT_EQ(lines[next], orvex::gen::router::place_tagged_rules(comment))
            << "after " << lines[i] << " comes " << lines[next];
    }
    // Without this a script that adds no filter rule would pass, the loop having checked nothing.
    EXPECT_GT(rules, 0u);
}

}  // namespace
