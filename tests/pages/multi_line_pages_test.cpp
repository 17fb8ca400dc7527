// Pages 6 to 9: scripts built from a line list, driven through the entry
// fields and buttons as a person would.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "program_facts.h"
#include "support/data_file.h"
#include "support/recording.h"
#include "text/text.h"

namespace {

using orvex::test::PageFixture;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Rows = std::vector<std::vector<std::string>>;

// What the tests need to know about one page: the names of its list and buttons, which they press
// by name, and the key of the entry field whose value becomes column 0 of a row. That column
// identifies a line, so key is also the field the duplicate tests type into, and duplicate_text is
// the refusal they expect word for word.
struct Kit {
    std::string id;
    std::string list, add, modify, remove, generate, generate_3x, key;
    std::string duplicate_text;
};

const Kit balance{"multi_line_static_balance", "超级列表框_多线固定IP负载发装列表", "按钮_多线固定IP负载均衡_添加帐号",
                  "按钮_多线固定IP负载均衡_修改帐号", "按钮_多线固定IP负载均衡_删除帐号",
                  "按钮_多线固定IP负载均衡_生成2x", "按钮_多线固定IP负载均衡_生成3x", "wan_ip",
                  "不能重复添加IP地址！\r\n您可以使用修改功能进行修改！"};
const Kit split{"multi_line_static_split", "超级列表_分流_列表", "按钮_分流_添加帐号", "按钮_分流_修改帐号", "按钮_分流_删除帐号",
                "按钮_分流_2x生成", "按钮_分流_3x生成", "wan_ip",
                "不能重复添加IP地址！\r\n您可以使用修改功能进行修改！"};
const Kit pppoe_balance{"multi_line_pppoe_balance", "超级列表框_pppoe多线负载均衡_列表", "按钮__pppoe多线负载均衡_添加帐号",
                        "按钮__pppoe多线负载均衡_修改帐号", "按钮__pppoe多线负载均衡_删除帐号",
                        "按钮__pppoe多线负载均衡_2x生成", "按钮__pppoe多线负载均衡_3X生成", "account",
                        "不能重复添加帐号！\r\n您可以使用修改功能进行修改！"};
const Kit pppoe_split{"multi_line_pppoe_split", "超级列表框_多线分流PPPOE", "按钮_多线分流PPPOE_添加帐号", "按钮_多线分流PPPOE_修改帐号",
                      "按钮_多线分流PPPOE_删除帐号", "按钮_多线分流PPPOE_2x生成", "按钮_多线分流PPPOE_3x生成",
                      "account", "不能重复添加帐号！\r\n您可以使用修改功能进行修改！"};

void PrintTo(const Kit& k, std::ostream* os) { *os << "page " << k.id; }

// The PPPoE pages; the other two take static addresses.
bool dials_pppoe(const Kit& k) { return k.id == pppoe_balance.id || k.id == pppoe_split.id; }

// Three lines per page: the first with the entry fields' defaults (a
// password, which has none, typed).
const std::vector<Fields>& lines_of(const Kit& k) {
    // The empty first entry types nothing, so it yields the defaults only while the entry fields
    // are untouched and has to be added first. The other two set each field of a line, which lets
    // a test add them to a fresh page without the first. One mask is dotted and the other a prefix
    // length, so both spellings pass through.
    static const std::vector<Fields> statics{
        {},
        {{"wan_ip", "61.1.1.10"}, {"wan_mask", "255.255.255.252"}, {"wan_gateway", "61.1.1.9"},
         {"wan_interface", "ether3"}, {"split_range", "192.168.0.101-192.168.0.200"}},
        {{"wan_ip", "61.2.2.20"}, {"wan_mask", "29"}, {"wan_gateway", "61.2.2.17"},
         {"wan_interface", "ether4"}, {"split_range", "192.168.0.201-192.168.0.253"}},
    };
    // The second password holds a blank and a double quote, so a two-line script already has to
    // carry a value that needs quoting.
    static const std::vector<Fields> pppoes{
        {{"password", "kettle-marsh-204"}},
        {{"account", "b2@isp"}, {"password", "pa ss\"2"}, {"wan_interface", "ether3"},
         {"split_range", "192.168.0.21-192.168.0.40"}},
        {{"account", "c3@isp"}, {"password", "p3"}, {"wan_interface", "ether4"},
         {"split_range", "192.168.0.41-192.168.0.60"}},
    };
    return !dials_pppoe(k) ? statics : pppoes;
}

// Drives one page through its Kit. The kit is held by reference, so it must outlive the LinePage;
// the tests pass a namespace constant or the test's own parameter, which both do.
struct LinePage : PageFixture {
    const Kit& kit;
    explicit LinePage(const Kit& k) : PageFixture(k.id), kit(k) {}

    // Types the fields and presses the add button, which makes one new line. Keys the page has no
    // control for are skipped, so pages with and without split_range can share the same line
    // tables. Fields not named are submitted with whatever they hold.
    void add(const Fields& fields) {
        for (const auto& [key, value] : fields)
            if (page.find(key) >= 0) set(key, value);
        press(kit.add);
    }
    // Adds the first count entries of lines_of, in order. The index is unchecked, so count can be
    // 3 at most.
    void add_lines(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) add(lines_of(kit)[i]);
    }
    // A click on a row: the selection moves, then the list's current-row event runs.
    void select(int row) {
        state.at(kit.list).selected = row;
        press(kit.list);
    }
    // The live rows, not a copy: tests write through the reference to plant values without passing
    // the entry fields and the add button's checks.
    Rows& rows() { return state.at(kit.list).rows; }
    std::vector<std::string> texts() {
        std::vector<std::string> t;
        for (const auto& c : page.controls)
            if (c.kind == orvex::Kind::edit) t.push_back(state.raw(c.key));
        return t;
    }
};

// ---- page 6 ---------------------------------------------------------------

TEST(StaticBalancePage, TwoLinesWithDefaults) {
    LinePage p(balance);
    p.add_lines(2);
    p.press(balance.generate);
    const std::string expected = orvex::test::data_file("pages/static_balance_2_lines_29x.rsc");
    EXPECT_EQ(p.state.output(), expected);
    // Generating again must replace the output and start numbering at 1 again; appending, or a
    // counter kept between presses, would change the text.
    p.press(balance.generate);
    EXPECT_EQ(p.state.output(), expected);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(StaticBalancePage, ThreeLinesTakeTheHeaderFieldsTrimmed) {
    LinePage p(balance);
    p.add_lines(3);
    // The blanks include the ideographic space U+3000, which trimming by ASCII whitespace alone
    // would leave on the interface name.
    p.set("lan_interface", " ether5\u3000");
    p.set("lan_ip", "10.0.0.1");
    p.set("lan_mask", "24");
    p.set("primary_dns", "8.8.8.8");
    p.set("secondary_dns", "");
    p.set("tcp_mss", " 1400 ");
    p.press(balance.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/static_balance_3_lines_trimmed_29x.rsc"));
}

TEST(StaticBalancePage, TenThousandLinesAreNumberedToTheEnd) {
    LinePage p(balance);
    auto& rows = p.rows();
    for (int i = 1; i <= 10000; ++i) rows.push_back({"ip" + std::to_string(i), "m", "g", "e"});
    p.press(balance.generate);
    const std::string& out = p.state.output();
    // Each row contributes five pieces and the rest of the script three: 3 + 5 * 10000 = 50003.
    EXPECT_EQ(orvex::text::split(out, "\r\n").size(), 3u + 5u * 10000u);
    // The first nth number is the row count minus one and the third is the row's position from
    // zero. With 10000 rows that is 9999,1,0 for mark 1 and 9999,1,9999 for mark 10000, so
    // checking both ends catches numbering that is off by one or stops early.
    EXPECT_NE(out.find(" nth=9999,1,0 action=mark-connection new-connection-mark=1 "), std::string::npos);
    const std::string tail = "to-addresses=ip10000 to-ports=0-65535 comment=\"10000\" disabled=no\r\n";
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_NE(out.find(" nth=9999,1,9999 action=mark-connection new-connection-mark=10000 "), std::string::npos);
}

// ---- page 7 ---------------------------------------------------------------

TEST(StaticSplitPage, TwoLinesWithDefaults) {
    LinePage p(split);
    p.add_lines(2);
    p.press(split.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/static_split_2_lines_29x.rsc"));
}

TEST(StaticSplitPage, ThreeLinesShareOneMaskForAddressAndMasquerade) {
    LinePage p(split);
    p.add_lines(3);
    // The masquerade source is lan_network, a slash and this mask, so a blank kept from the field
    // would end up in the middle of an address.
    p.set("lan_mask", " 24 ");
    p.set("lan_network", "10.1.0.0");
    p.set("lan_interface", "bridge1");
    p.press(split.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/static_split_3_lines_29x.rsc"));
}

// ---- page 8 ---------------------------------------------------------------

TEST(PppoeBalancePage, TwoLinesWithDefaults) {
    LinePage p(pppoe_balance);
    p.add_lines(2);
    p.press(pppoe_balance.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/pppoe_balance_2_lines_29x.rsc"));
}

TEST(PppoeBalancePage, ThreeLines) {
    LinePage p(pppoe_balance);
    p.add_lines(3);
    p.set("tcp_mss", "1452");
    p.press(pppoe_balance.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/pppoe_balance_3_lines_29x.rsc"));
}

// ---- page 9 ---------------------------------------------------------------

TEST(PppoeSplitPage, TwoLinesWithDefaults) {
    LinePage p(pppoe_split);
    p.add_lines(2);
    // The range sits in the third column, the interface in the fourth.
    EXPECT_EQ(p.rows()[0],
              (std::vector<std::string>{"user@isp", "kettle-marsh-204", "192.168.0.1-192.168.0.20", "ether2"}));
    p.press(pppoe_split.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/pppoe_split_2_lines_29x.rsc"));
}

TEST(PppoeSplitPage, ThreeLines) {
    LinePage p(pppoe_split);
    p.add_lines(3);
    p.set("lan_network", "172.16.0.0");
    p.set("secondary_dns", "\u3000");
    p.press(pppoe_split.generate);
    EXPECT_EQ(p.state.output(), orvex::test::data_file("pages/pppoe_split_3_lines_29x.rsc"));
}

// ---- what the four pages share --------------------------------------------

class EveryPage : public testing::TestWithParam<Kit> {};

INSTANTIATE_TEST_SUITE_P(MultiLine, EveryPage, testing::Values(balance, split, pppoe_balance, pppoe_split),
                         [](const auto& info) { return info.param.id; });

TEST_P(EveryPage, FewerThanTwoLinesAreRefusedAndTheOutputStays) {
    const Kit& k = GetParam();
    LinePage p(k);
    // A known text goes into the output first, so a refused press that clears it is noticed as
    // well as one that overwrites it.
    p.state.write_output("start-up notice");
    p.press(k.generate);
    // The first press met an empty list and this adds one row. The two cases have different
    // messages, so the order of the presses decides which text dialogs.shown holds at 0 and at 1.
    p.add_lines(1);
    p.press(k.generate);
    ASSERT_EQ(p.dialogs.shown.size(), 2u);
    EXPECT_EQ(p.dialogs.shown[0].title, "错误");
    EXPECT_EQ(p.dialogs.shown[0].text,
              "您还没有添加帐号,至少添加两个以上帐号!\r\n如果是单线,请选择安装单PPPoE脚本");
    EXPECT_EQ(p.dialogs.shown[1].title, "错误");
    EXPECT_EQ(p.dialogs.shown[1].text,
              "您只添加了一个帐号,至少添加两个以上帐号!\r\n如果是单线,请选择安装单PPPoE脚本");
    EXPECT_EQ(p.state.output(), "start-up notice");
    EXPECT_EQ(p.rows().size(), 1u);
}

TEST_P(EveryPage, TheKeyIsRefusedAgainInAnyCaseOrWithBlanks) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.add_lines(1);
    p.state.write_output("earlier");
    const std::string key = p.rows()[0][0];
    std::string upper = key;
    // toupper is undefined for a negative argument other than EOF, hence the cast by way of
    // unsigned char.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // On the PPPoE pages the first variant turns user@isp into USER@ISP. An address has no
    // letters, so on the static pages it is the key exactly as listed, the plain duplicate.
    for (const std::string& variant : {upper, "  " + key + " ", "\u3000" + key}) {
        SCOPED_TRACE(variant);
        p.dialogs.shown.clear();
        p.set(k.key, variant);
        // Taken after typing the variant: the refusal must leave the rejected text standing in the
        // field, not reset it.
        const auto fields = p.texts();
        const Rows rows = p.rows();
        p.press(k.add);
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].title, "重复记录!");
        EXPECT_EQ(p.dialogs.shown[0].text, k.duplicate_text);
        EXPECT_EQ(p.rows(), rows);
        EXPECT_EQ(p.texts(), fields);
        EXPECT_EQ(p.state.output(), "earlier");
    }
}

TEST_P(EveryPage, DeletingTheFirstLineRenumbersTheOthers) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.add_lines(3);
    p.select(0);
    p.press(k.remove);
    EXPECT_EQ(p.rows().size(), 2u);
    p.press(k.generate);

    // The same as a page that only ever had the second and third lines.
    LinePage fresh(k);
    // These lines fill in their own fields, so nothing of the missing first line's values is
    // needed, and the two pages differ only in how they came to their rows.
    fresh.add(lines_of(k)[1]);
    fresh.add(lines_of(k)[2]);
    fresh.press(k.generate);
    EXPECT_EQ(p.state.output(), fresh.state.output());
    EXPECT_NE(p.state.output().find(!dials_pppoe(k) ? "address=61.1.1.10/255.255.255.252 interface=ether3 comment=\"1\""
                                                 : "user=\"b2@isp\""),
              std::string::npos);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST_P(EveryPage, DeleteWithoutSelectionAsksForARow) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.add_lines(2);
    p.state.write_output("earlier");
    const auto fields = p.texts();
    p.press(k.remove);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
    EXPECT_EQ(p.dialogs.shown[0].text, "请先选择要删除的表项再执行此操作!");
    EXPECT_EQ(p.rows().size(), 2u);
    EXPECT_EQ(p.texts(), fields);
    EXPECT_EQ(p.state.output(), "earlier");
}

TEST_P(EveryPage, ModifyRewritesOnlyTheSelectedLine) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.add_lines(2);
    const Rows before = p.rows();
    p.select(1);
    p.set(k.key, " " + before[0][0] + " ");  // the other line's key: asked about first
    p.dialogs.answers = {orvex::answer::no};
    p.press(k.modify);
    EXPECT_EQ(p.rows(), before);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].title, "重复记录!");
    // Only the low four bits are compared: in a Windows message box style they hold the set of
    // buttons, while icon and default button sit in higher bits.
    EXPECT_EQ(p.dialogs.shown[0].style & 0xF, orvex::style::yes_no);
    p.dialogs.answers = {orvex::answer::yes};
    // Neither the row nor the field is set again: the selection and the typed key must have
    // survived the refusal.
    p.press(k.modify);
    EXPECT_EQ(p.rows()[0], before[0]);
    // The key was typed with blanks round it and is stored without them. Once confirmed, two rows
    // may share a key; only the add button refuses that outright.
    EXPECT_EQ(p.rows()[1][0], before[0][0]);
}

TEST_P(EveryPage, TheThreeXButtonsOnlyShowTheServiceNotice) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.add_lines(2);
    p.state.write_output("earlier");
    std::vector<std::string> buttons{k.generate_3x};
    if (k.id == pppoe_balance.id) buttons.push_back("按钮__pppoe多线负载均衡_动太刷新网关3x");
    if (k.id == pppoe_split.id) buttons.push_back("按钮_多线分流PPPOE_3x动态刷新网关");
    for (const auto& b : buttons) p.press(b);
    ASSERT_EQ(p.dialogs.shown.size(), buttons.size());
    for (const auto& box : p.dialogs.shown) {
        EXPECT_EQ(box.title, "信息：");
        EXPECT_EQ(box.text, std::string("此功能属商业服务,请联系....\r\n") + orvex::program_facts::service_contact);
    }
    EXPECT_EQ(p.state.output(), "earlier");
    EXPECT_EQ(p.rows().size(), 2u);
}

// Every page fills the entry fields from the clicked row.
TEST_P(EveryPage, ClickingARowFillsTheEntryFields) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.add_lines(3);
    // The third line was typed last, so finding the second line's values in the fields shows that
    // the click put them there.
    p.select(1);
    for (const auto& [key, value] : lines_of(k)[1])
        if (p.page.find(key) >= 0) {
            EXPECT_EQ(p.state.raw(key), value) << key;
        }
    const Rows before = p.rows();
    p.press(k.modify);  // rewrites the row with its own values
    EXPECT_EQ(p.rows(), before);
    if (dials_pppoe(k)) return;  // the PPPoE pages have no gateway
    // Static rows run address, mask, gateway, interface, so a new gateway may change column 2 of
    // the selected row and nothing else.
    p.set("wan_gateway", "61.1.1.1");
    p.press(k.modify);
    Rows expected = before;
    expected[1][2] = "61.1.1.1";
    EXPECT_EQ(p.rows(), expected);
}

// ---- 6.X and 7.X -------------------------------------------------------------

// The scripts for today's routers, from the lines of `lines_of` with the
// page's other fields at their defaults.
struct Current {
    const Kit* kit;
    std::string button;
    std::size_t count;
    std::string file;  // under tests/data
};

void PrintTo(const Current& c, std::ostream* os) { *os << c.button << " with " << c.count << " lines"; }

// Four pages, two families and two line counts make sixteen cases. A button name here must contain
// 6x or 7x in lower case: the test names are cut out of it, and
// TablesAreDeclaredBeforeTheirFirstUse picks its rules by looking for 7x.
const Current current_scripts[] = {
    {&balance, "按钮_多线固定IP负载均衡_生成6x", 2, "pages/static_balance_2_lines_6x.rsc"},
    {&balance, "按钮_多线固定IP负载均衡_生成6x", 3, "pages/static_balance_3_lines_6x.rsc"},
    {&balance, "按钮_多线固定IP负载均衡_生成7x", 2, "pages/static_balance_2_lines_7x.rsc"},
    {&balance, "按钮_多线固定IP负载均衡_生成7x", 3, "pages/static_balance_3_lines_7x.rsc"},
    {&split, "按钮_分流_6x生成", 2, "pages/static_split_2_lines_6x.rsc"},
    {&split, "按钮_分流_6x生成", 3, "pages/static_split_3_lines_6x.rsc"},
    {&split, "按钮_分流_7x生成", 2, "pages/static_split_2_lines_7x.rsc"},
    {&split, "按钮_分流_7x生成", 3, "pages/static_split_3_lines_7x.rsc"},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_6x生成", 2, "pages/pppoe_balance_2_lines_6x.rsc"},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_6x生成", 3, "pages/pppoe_balance_3_lines_6x.rsc"},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_7x生成", 2, "pages/pppoe_balance_2_lines_7x.rsc"},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_7x生成", 3, "pages/pppoe_balance_3_lines_7x.rsc"},
    {&pppoe_split, "按钮_多线分流PPPOE_6x生成", 2, "pages/pppoe_split_2_lines_6x.rsc"},
    {&pppoe_split, "按钮_多线分流PPPOE_6x生成", 3, "pages/pppoe_split_3_lines_6x.rsc"},
    {&pppoe_split, "按钮_多线分流PPPOE_7x生成", 2, "pages/pppoe_split_2_lines_7x.rsc"},
    {&pppoe_split, "按钮_多线分流PPPOE_7x生成", 3, "pages/pppoe_split_3_lines_7x.rsc"},
};

class CurrentScript : public testing::TestWithParam<Current> {};

// The family is the last 6 or 7 in the button name plus the character after it. Chinese characters
// in UTF-8 consist of bytes above 0x7F, so they can't match a digit. The first case becomes
// multi_line_static_balance_6x_2lines.
INSTANTIATE_TEST_SUITE_P(MultiLine, CurrentScript, testing::ValuesIn(current_scripts), [](const auto& info) {
    const Current& c = info.param;
    return c.kit->id + "_" + c.button.substr(c.button.find_last_of("67"), 2) + "_" +
           std::to_string(c.count) + "lines";
});

TEST_P(CurrentScript, IsWrittenByteForByte) {
    const Current& c = GetParam();
    LinePage p(*c.kit);
    p.add_lines(c.count);
    p.press(c.button);
    EXPECT_EQ(p.state.output(), orvex::test::data_file(c.file));
    EXPECT_TRUE(p.dialogs.shown.empty());
}

// The names a 7.X script gives a routing table: each must be declared by
// `/routing table add name=X fib` before a mark or route uses it, or the
// router refuses the command. 6.X has no such menu and names marks instead.
TEST_P(CurrentScript, TablesAreDeclaredBeforeTheirFirstUse) {
    const Current& c = GetParam();
    LinePage p(*c.kit);
    p.add_lines(c.count);
    p.press(c.button);
    const bool v7 = c.button.find("7x") != std::string::npos;
    std::set<std::string> declared;
    std::set<std::string> used;
    for (const std::string& line : orvex::text::split(p.state.output(), "\r\n")) {
        const std::string declaration = "/routing table add name=";
        if (line.rfind(declaration, 0) == 0) {
            // The name runs to the next blank. For name=line1 the prefix is 24 characters and the
            // blank sits at 29, which leaves 5 characters, line1.
            const std::string name = line.substr(declaration.size(), line.find(' ', declaration.size()) -
                                                                         declaration.size());
            EXPECT_TRUE(line.ends_with(" fib")) << line;
            EXPECT_FALSE(used.count(name)) << name << " declared after its use";
            declared.insert(name);
            continue;
        }
        // The leading blank keeps the keys apart: in new-routing-mark= a hyphen stands before
        // routing-mark=, so the third key doesn't match there.
        for (const std::string key : {" routing-table=", " new-routing-mark=", " routing-mark="}) {
            const auto at = line.find(key);
            if (at == std::string::npos) continue;
            const auto start = at + key.size();
            const std::string name = line.substr(start, line.find(' ', start) - start);
            used.insert(name);
            if (v7) {
                EXPECT_TRUE(declared.count(name)) << "used before its declaration: " << line;
            }
            // A route names its table with routing-table= on 7.X and with routing-mark= on 6.X,
            // and the other spelling must not appear. new-routing-mark= is allowed in both.
            EXPECT_NE(key, v7 ? " routing-mark=" : " routing-table=") << line;
        }
    }
    std::set<std::string> names;
    for (std::size_t k = 1; k <= c.count; ++k) names.insert("line" + std::to_string(k));
    // With two lines the names used must be exactly line1 and line2, and on 7.X the declared ones
    // too, so no table is declared without being used. On 6.X nothing may be declared.
    EXPECT_EQ(used, names);
    EXPECT_EQ(declared, v7 ? names : std::set<std::string>{});
}

// A blank or `;` in a field or a row stays inside its value: quoted, so every
// command is still one command and the script has as many lines.
TEST_P(CurrentScript, AwkwardValuesStayInsideTheirCommand) {
    const Current& c = GetParam();
    LinePage p(*c.kit);
    p.add_lines(c.count);
    p.rows()[0][0] += " ;x";  // an address or an account
    p.set("lan_interface", "lan port;/system reset");
    p.set("tcp_mss", "1440 1");
    p.press(c.button);
    const auto got = orvex::text::split(p.state.output(), "\r\n");
    EXPECT_EQ(got.size(), orvex::text::split(orvex::test::data_file(c.file), "\r\n").size());
    EXPECT_NE(p.state.output().find(" new-mss=\"1440 1\"\r\n"), std::string::npos);
    EXPECT_NE(p.state.output().find(" interface=\"lan port;/system reset\" comment=lan\r\n"), std::string::npos);
    // The quotes go round the whole joined value, address, slash and mask, and not round the
    // awkward part alone.
    const std::string first = !dials_pppoe(*c.kit) ? "address=\"202.96.134.133 ;x/255.255.255.248\""
                                                : "user=\"user@isp ;x\"";
    EXPECT_NE(p.state.output().find(first), std::string::npos);
    for (const std::string& line : got) {
        if (line.empty() || line[0] == '#') continue;
        // A command, or the move that places the script's filter rules.
        EXPECT_TRUE(line[0] == '/' || line.starts_with(":if ([:len [/ip firewall filter find ")) << line;
        // In quotes, the interface value ends in reset followed by a quotation mark. Written bare
        // it would be followed by a blank and the next argument, which is what this looks for.
        EXPECT_EQ(line.find("reset "), std::string::npos) << line;
    }
}

// The old family's scripts write awkward values quoted too; plain ones stay
// as they were (the byte-exact cases above).
TEST(MultiLineOldFamily, AwkwardValuesAreQuoted) {
    LinePage p(split);
    p.add_lines(2);
    p.set("lan_interface", "lan port");
    p.set("lan_network", "10.0.0.0;");
    p.rows()[1][4] = "10.0.0.1-10.0.0.9 ;";
    p.press(split.generate);
    const std::string& out = p.state.output();
    EXPECT_EQ(orvex::text::split(out, "\r\n").size(), 10u);
    EXPECT_NE(out.find(" interface=\"lan port\" comment=lan\r\n"), std::string::npos);
    EXPECT_NE(out.find(" src-address=\"10.0.0.0;/255.255.255.0\"\r\n"), std::string::npos);
    EXPECT_NE(out.find(" src-address=\"10.0.0.1-10.0.0.9 ;\" action=mark-routing new-routing-mark=2 "),
              std::string::npos);
}

// On 6.X and 7.X a PPPoE line's routes name its dial interface, which keeps
// them right whatever address the line gets: nothing to refresh.
TEST(MultiLineRefresh, CurrentFamiliesOnlyExplainWhyNoScriptIsNeeded) {
    const std::string notice =
        "6.X和7.X系列脚本以拨号接口(pppoe-out1、pppoe-out2……)作为各线路的网关,"
        "线路地址变化时路由自动跟随,不需要动态刷新网关脚本!";
    const std::pair<const Kit*, std::string> buttons[] = {
        {&pppoe_balance, "按钮__pppoe多线负载均衡_动态刷新网关6x"},
        {&pppoe_balance, "按钮__pppoe多线负载均衡_动态刷新网关7x"},
        {&pppoe_split, "按钮_多线分流PPPOE_6x动态刷新网关"},
        {&pppoe_split, "按钮_多线分流PPPOE_7x动态刷新网关"},
    };
    for (const auto& [kit, button] : buttons) {
        SCOPED_TRACE(button);
        LinePage p(*kit);
        p.add_lines(2);
        p.press(kit->generate);
        const std::string before = p.state.output();
        p.press(button);
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
        EXPECT_EQ(p.dialogs.shown[0].text, notice);
        EXPECT_EQ(p.state.output(), before);
        EXPECT_EQ(p.rows().size(), 2u);
    }
}

// ---- gateway refresh scripts ------------------------------------------------

const std::vector<std::string> balance_refresh{
    ":local assign-address",
    ":local new-address",
    ":local status",
    ":local x",
    ":set x 2",
    ":for i from=1 to=$x do={",
    "    :set status [/interface get [/interface find  name=(\"pppoe-out\" . $i)] running] ",
    "    :if ($status=true) do={",
    "     :set new-address [/ip address get [/ip address find dynamic=yes interface=(\"pppoe-out\" . $i)] address]",
    "     :set new-address [:pick $new-address 0 ([:len $new-address] -3)]",
    "     :set assign-address [/ip address get [/ip address find dynamic=no interface=(\"pppoe-out\" . $i)] address]",
    "     :set assign-address [:pick $assign-address 0 ([:len $assign-address] -3)]",
    "        :if ($assign-address != $new-address) do={ /ip address set [/ip address find comment=$i] address=$new-address network=$new-address broadcast=$new-address",
    "        /ip route set [/ip route find comment=$i] gateway=$new-address",
    "        /ip fir nat set [/ip fir nat find comment=$i] to-addresses=$new-address",
    "        /ip route set [/ip route find comment=$i] gateway=$new-address",
    "       } ",
    "   }",
    "}",
};

const std::vector<std::string> split_refresh{
    ":local assign-address",
    ":local new-address",
    ":local status",
    ":local x",
    ":set x 2",
    ":for i from=1 to=$x do={",
    ":set status [/interface get [/interface find  name=(\"pppoe-out\" . $i)] running] ",
    ":if ($status=true) do={",
    ":set new-address [/ip address get [/ip address find dynamic=yes interface=(\"pppoe-out\" . $i)] address]",
    ":set new-address [:pick $new-address 0 [:find $new-address \"/\"]]",
    ":set assign-address [/ip address get [/ip address find dynamic=no interface=(\"pppoe-out\" . $i)] address]",
    ":set assign-address [:pick $assign-address 0 [:find $assign-address \"/\"]]",
    ":if ($assign-address != $new-address) do={",
    "/ip address set [/ip address find comment=(\"adsl\" . $i)] address=$new-address network=$new-address broadcast=$new-address",
    "/ip route set [/ip route find comment=(\"adsl\" . $i)] gateway=$new-address",
    "}",
    "}",
    "}",
};

struct Refresh {
    Kit kit;
    std::string button;
    const std::vector<std::string>* text;
};

void PrintTo(const Refresh& r, std::ostream* os) { *os << r.button; }

class RefreshScript : public testing::TestWithParam<Refresh> {};

INSTANTIATE_TEST_SUITE_P(MultiLine, RefreshScript,
                         testing::Values(Refresh{pppoe_balance, "按钮__pppoe多线负载均衡_动态刷新网关2X", &balance_refresh},
                                         Refresh{pppoe_split, "按钮_多线分流PPPOE_2x动态刷新网关", &split_refresh}),
                         [](const auto& info) { return info.param.kit.id; });

TEST_P(RefreshScript, IsTheFixedTextLineByLineWithoutFinalBreak) {
    const Refresh& r = GetParam();
    // The loop count stays 2 for an empty list and for a single row, and unlike the generate
    // buttons this one doesn't refuse fewer than two lines.
    for (std::size_t count : {0u, 1u, 2u}) {
        SCOPED_TRACE(count);
        LinePage p(r.kit);
        p.add_lines(count);
        p.state.write_output("earlier");
        p.press(r.button);
        const std::string& out = p.state.output();
        ASSERT_NE(out.substr(out.size() - 1), "\n");
        const auto got = orvex::text::split(out, "\r\n");
        EXPECT_EQ(got.size(), r.text->size());
        // The shorter length bounds the loop, so a script of the wrong length still reports which
        // lines differ without reading past either end.
        for (std::size_t i = 0; i < std::min(got.size(), r.text->size()); ++i)
            EXPECT_EQ(got[i], (*r.text)[i]) << "line " << i + 1;
        EXPECT_TRUE(p.dialogs.shown.empty());
        EXPECT_EQ(p.rows().size(), count);
    }
}

// With more than two lines the loop must reach them all, or lines 3 and up
// keep their placeholder address; only the count changes.
TEST_P(RefreshScript, CoversEveryLineBeyondTheSecond) {
    const Refresh& r = GetParam();
    LinePage p(r.kit);
    p.add_lines(3);
    p.add({{"account", "d4@isp"}, {"wan_interface", "ether9"}});
    p.press(r.button);
    auto expected = *r.text;
    // Element 4 is :set x 2 in both texts; with four lines it becomes :set x 4 and the loop runs
    // to pppoe-out4.
    expected[4] = ":set x 4";
    EXPECT_EQ(p.state.output(), orvex::text::join_crlf(expected));
}

TEST(PppoeBalanceRefresh, RepeatsTheRouteLineAndKeepsItsBlanks) {
    ASSERT_EQ(balance_refresh.size(), 19u);
    LinePage p(pppoe_balance);
    p.press("按钮__pppoe多线负载均衡_动态刷新网关2X");
    const auto got = orvex::text::split(p.state.output(), "\r\n");
    ASSERT_EQ(got.size(), 19u);
    EXPECT_EQ(got[13], got[15]);
    EXPECT_EQ(got[6].back(), ' ');
    EXPECT_EQ(got[16], "       } ");
    EXPECT_EQ(got[17], "   }");
}

}  // namespace
