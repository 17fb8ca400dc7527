/*
 * Pins down which texts an edit box accepts for its declared kind and what message a refused one
 * gets. A table of accepted and refused texts goes through value_finding, which answers nullopt
 * for an accepted text and a reason otherwise. Later tests take what cuts across kinds:
 * surrounding blanks, required boxes and boxes of several lines. The last two turn to registered
 * pages, where shipped defaults must pass and page_findings must tie each reason to its field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/registry.h"
#include "pages/value_check.h"

using namespace orvex;

namespace {

struct KindCase {
    ValueKind kind;
    const char* name;  // for the failure message
    std::vector<std::string> valid, invalid;
};

// Built once and handed out by reference. The test walks these rows alone, so a new kind is not
// tried until it has a row.
const std::vector<KindCase>& kind_cases() {
    static const std::vector<KindCase> cases = {
        {ValueKind::ipv4, "ipv4",
         {"192.168.0.1", "0.0.0.0", "255.255.255.255", "010.001.000.001"},
         {"192.168.0.300", "abc", "192.168.0", "192.168.0.1.2", "192.168..1", "256.0.0.1", "1.2.3.4/24", "-1.2.3.4",
          "1.2.3.0004"}},
        {ValueKind::ipv4_head, "ipv4_head", {"192.168.0", "10.0.255"}, {"192.168.0.1", "192.168", "192.168.256", "a.b.c"}},
        {ValueKind::mask, "mask",
         {"255.255.255.0", "255.255.255.255", "0.0.0.0", "255.255.255.248", "24", "0", "32"},
         {"255.0.255.0", "255.255.255.1", "33", "255.255.255", "abc", "-1", "192.168.0.300"}},
        {ValueKind::network, "network",
         {"192.168.0.0/24", "0.0.0.0/0", "58.60.13.38", "10.0.0.1/32"},
         {"192.168.0.0/33", "192.168.0.0/", "/24", "192.168.0.300/24", "abc", "192.168.0.0/24/1"}},
        {ValueKind::network_list, "network_list",
         {"192.168.0.250,192.168.0.252", "192.168.1.0/24", "0.0.0.0/0"},
         {"192.168.0.250,", "192.168.0.250;192.168.0.252", "192.168.0.250,abc"}},
        {ValueKind::range, "range",
         {"192.168.0.1-192.168.0.100", "10.0.0.5-10.0.0.5", "10.10.10.0/24", "10.0.0.1",
          "10.0.0.2-10.0.0.9,10.0.1.0/24"},
         {"192.168.0.100-192.168.0.1", "192.168.0.1-", "192.168.0.1-192.168.0.300", "192.168.0.1-100", "abc"}},
        {ValueKind::mac, "mac",
         {"00:00:00:00:00:00", "00:0C:29:ab:cd:EF", "00-0c-29-AB-CD-ef", "0:c:29:ab:cd:ef"},
         {"zz-12-xx", "00-00-00-00-00", "00:0C:29:ab:cd:eg", "00:0C:29:ab:cd:eff", "00:0C:29-ab-cd-ef",
          "00:0C:29:ab:cd:ef:01"}},
        {ValueKind::port, "port", {"1", "80", "13231", "65535"}, {"0", "65536", "80-90", "abc", "-1", "8o"}},
        {ValueKind::ports, "ports",
         {"21", "0", "65535", "8000-8080", "80,443", "80,8000-8080,8443", "80-80"},
         {"65536", "90-80", "80,", ",80", "80-", "http", "80 443", "1-65536"}},
        {ValueKind::number, "number", {"0", "1440", "0003"}, {"-1", "+1", "1.5", "abc", "12a", "1 2"}},
        {ValueKind::rate, "rate", {"100", "0", "12.5", "0.5"}, {"2M", "512k", "abc", "-5", ".5", "5.", "1.2.3"}},
        {ValueKind::time, "time",
         {"00:00:00", "1d 00:00:00", "1d00:00:00", "00:00:30", "30s", "1h30m", "1w2d", "500ms", "90", "2d 1:02:03",
          "00:00:01.5", "100:00:00"},
         {"abc", "1x", "00:60:00", "00:00:60", "1d 00:00:00 1h", "d", "1d 00::00", "1h:30"}},
        {ValueKind::clock, "clock",
         {"07:30:00", "00:00:00", "23:59:59", "7:30", "startup"},
         {"24:00:00", "07:60:00", "7h30m", "abc", "Startup"}},
        {ValueKind::date, "date",
         {"1970/01/01", "2024/02/29", "2026/12/31"},
         {"2023/02/29", "1970/13/01", "1970/00/10", "1970/01/32", "1970/1/1", "01/01/1970", "1970-01-01", "abc"}},
    };
    return cases;
}

Control field(ValueKind kind) { return edit("box", "value", "值:", "").of(kind); }

}  // namespace

TEST(ValueCheck, EachKindTakesItsFormsAndFlagsOthers) {
    for (const KindCase& k : kind_cases()) {
        const Control c = field(k.kind);
        for (const std::string& v : k.valid)
            EXPECT_EQ(value_finding(c, v), std::nullopt) << k.name << " flags " << v;
        for (const std::string& v : k.invalid) {
            const auto why = value_finding(c, v);
            EXPECT_TRUE(why.has_value()) << k.name << " takes " << v;
            // EXPECT_TRUE lets the test run on after a failure, so the optional has to be tested
            // before it is dereferenced.
            if (why) {
                EXPECT_FALSE(why->empty());
            }
        }
    }
}

TEST(ValueCheck, BlanksAroundAValueAreIgnoredAsPressesIgnoreThem) {
    EXPECT_EQ(value_finding(field(ValueKind::ipv4), "  192.168.0.1  "), std::nullopt);
    EXPECT_EQ(value_finding(field(ValueKind::ipv4), "192.168.0.300"), "不是有效的IP地址(如 192.168.0.1)");
}

TEST(ValueCheck, EmptyIsFlaggedOnlyWhenRequired) {
    EXPECT_EQ(value_finding(field(ValueKind::ipv4), ""), std::nullopt);
    // Blanks alone count as empty, which an optional box may be, and not as a malformed address.
    EXPECT_EQ(value_finding(field(ValueKind::ipv4), "   "), std::nullopt);
    const Control needed = edit("box", "name", "名称:", "x").required();
    EXPECT_EQ(value_finding(needed, " "), "不能为空");
    EXPECT_EQ(value_finding(needed, "anything at all"), std::nullopt);
    EXPECT_EQ(value_finding(edit("box", "plain", "", ""), "abc"), std::nullopt);
}

TEST(ValueCheck, AMultiLineBoxIsCheckedLineByLineAndNamesTheLine) {
    const Control c = edit("box", "addresses", "", "").of(ValueKind::network).multi();
    EXPECT_EQ(value_finding(c, "1.2.3.4\r\n10.0.0.0/8\r\n"), std::nullopt);  // the trailing break is trimmed
    EXPECT_EQ(value_finding(c, "1.2.3.4\r\n10.0.0.0/8\r\n192.168.0.300"), "第3行不是有效的IP地址或网段(如 192.168.0.0/24)");
    // An empty line between others is flagged even though the box is not required; the trailing
    // break above makes no such line.
    EXPECT_EQ(value_finding(c, "1.2.3.4\r\n\r\n5.6.7.8"), "第2行不能为空");
}

TEST(ValueCheck, EveryKindedFieldTakesItsOwnDefault) {
    int kinded = 0;
    for (const Page& p : pages::all_pages())
        for (const Control& c : p.controls) {
            // Counted ahead of the skip below, so a secret field with a kind still adds to the
            // total.
            if (c.value_kind != ValueKind::none) ++kinded;
            if (c.holds_secret && c.initial.empty()) continue;  // no shipped password: one is typed
            EXPECT_EQ(value_finding(c, c.initial), std::nullopt) << p.caption << " " << c.name << " " << c.initial;
            // A kind or a must-fill mark belongs on an edit box; on another control this fails and
            // names it.
            if (c.value_kind != ValueKind::none || c.must_fill) {
                EXPECT_EQ(c.kind, Kind::edit) << c.name;
            }
        }
    // Without this the test would still pass if no page declared a kind.
    EXPECT_GT(kinded, 0);
}

TEST(ValueCheck, PageFindingsNameTheFieldBySetName) {
    const Page& page = *pages::find_page("single_line_static");
    PageState s(page);
    EXPECT_TRUE(page_findings(s).empty());
    s.set_text("lan_ip", "192.168.0.300");
    s.set_text("wan_interface", "");
    const auto findings = page_findings(s);
    // Stops here on a wrong count, since the lines below index both entries. They also fix the
    // order, lan_ip ahead of wan_interface.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].field, "lan_ip");
    EXPECT_EQ(findings[0].reason, "不是有效的IP地址(如 192.168.0.1)");
    EXPECT_EQ(findings[1].field, "wan_interface");
    EXPECT_EQ(findings[1].reason, "不能为空");
}
