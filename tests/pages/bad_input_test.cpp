// What people (and pasted text) put into fields: huge texts, NUL bytes,
// broken UTF-8, every CJK and full-width character, line breaks in
// single-line fields and odd numbers. Values go into scripts trimmed, each as
// one script value, numbers are read by the one rule, and nothing throws or hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "support/recording.h"
#include "text/text.h"

using orvex::test::PageFixture;

namespace {

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

std::string range(char32_t first, char32_t last) {
    std::string s;
    for (char32_t c = first; c <= last; ++c) s += utf8(c);
    return s;
}

// CJK ideographs (with extension A), CJK symbols and the full-width forms.
const std::string every_cjk_and_full_width =
    range(0x3001, 0x303F) + range(0x3400, 0x4DBF) + range(0x4E00, 0x9FFF) + range(0xFF01, 0xFF60) +
    range(0xFFE0, 0xFFE6);

// Sanitizer builds run several times slower; a hang is slower still.
#if defined(__SANITIZE_ADDRESS__)
constexpr double sanitizer_slowdown = 5;
#else
constexpr double sanitizer_slowdown = 1;
#endif

struct BadValue {
    const char* what;
    std::string value;
    bool one_line = true;  // a single-line box takes it
};

const std::vector<BadValue>& bad_values() {
    static const std::vector<BadValue> values = {
        {"1 MB of text", std::string(1 << 20, 'a'), false},
        {"NUL bytes", std::string("eth\0er\0", 7), false},
        {"invalid UTF-8", "\xFF\xFE\xC3\x28\xE4\xB8"},
        {"every CJK and full-width character", every_cjk_and_full_width, false},
        {"CR and LF in a single-line field", "ether1\r\nether2\rX\nY", false},
        {"1024 CJK characters", every_cjk_and_full_width.substr(0, 3 * 1024)},
        {"1e999", "1e999"},
        {"-0", "-0"},
        {"sixteen full-width nines", "９９９９９９９９９９９９９９９９"},
    };
    return values;
}

}  // namespace

// Plain values go in byte for byte; a line break or control byte makes the
// value a quoted string with its escapes, so it stays one command.
TEST(BadInput, SingleLineFieldsGoIntoTheScriptAsOneValue) {
    const std::string before = "/ip address add address=192.168.0.254/255.255.255.0 interface=";
    const std::string after = "\r\n/ip address add address=202.96.134.134/255.255.255.248 interface=ether1\r\n";
    for (const BadValue& bad : bad_values()) {
        SCOPED_TRACE(bad.what);
        PageFixture p("single_line_static");
        p.set("lan_interface", bad.value);
        p.press("按钮_安装_生成2x");
        if (!bad.one_line) {  // refused with a message, before any script is made
            EXPECT_EQ(p.state.output(), "");
            ASSERT_EQ(p.dialogs.shown.size(), 1u);
            EXPECT_EQ(p.dialogs.shown[0].text.rfind("\"内网网卡\"", 0), 0u) << p.dialogs.shown[0].text;
            continue;
        }
        const std::string value = orvex::text::script_value(bad.value);
        EXPECT_EQ(p.state.output().substr(0, before.size() + value.size() + after.size()),
                  before + value + after);
    }
}

TEST(BadInput, NumbersAreReadByTheOneRule) {
    struct Case {
        std::string field;
        const char* rate;  // the field read as KByte/s, in bit/s
    } const cases[] = {
        {"1e999", "8000"},  // the leading number is 1: exponents are not read
        {"-0", "-0"},       // "%.13g" of negative zero
        {"９９９９９９９９９９９９９９９９", "8e+19"},
        {"1" + std::string(400, '0'), "inf"},  // too large for a double: infinity, not 0
        {std::string(1024, '9'), "inf"},
        {"０.５", "4000"},
        {"\t12abc", "96000"},
        {".", "0"},
        {"-", "0"},
        {"abc", "0"},
        {"", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.substr(0, 40));
        PageFixture p("pcq_overall");
        p.set("pcq_total_up", c.field);
        p.press("按钮_PCQ整体_生成");
        const std::string line = p.state.output().substr(0, p.state.output().find("\r\n"));
        EXPECT_EQ(line, std::string("/ queue type add name=\"PCQ-up\" kind=pcq pcq-rate=") + c.rate +
                            " pcq-limit=50 pcq-classifier=src-address pcq-total-limit=2000");
    }
}

TEST(BadInput, CountsAreIntegersOfTheLeadingNumber) {
    struct Case {
        const char* count;
        long lines;
    } const cases[] = {{"1e999", 1}, {"-0", 0}, {"１２", 12}, {"2.9", 2}, {"\xFF" "5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PageFixture p("pppoe_accounts");
        p.state.set_checked("export_log", false);
        p.set("batch_count", c.count);
        p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
        EXPECT_TRUE(p.dialogs.shown.empty());
        EXPECT_EQ(std::count(p.state.output().begin(), p.state.output().end(), '\n'), c.lines);
    }
}

TEST(BadInput, BatchLinesSplitAtCrLfOnly) {
    PageFixture p("port_ip_blocking");
    p.set("batch_addresses", "1.1.1.1\r\n\r\n2.2.2.2\n3.3.3.3\r\n" + std::string("\0x", 2));
    p.press("按钮_另类封ip_生成");
    const std::string tail = "\" disabled=no\r\n";
    const std::string list = " list=\"" + p.state.field("batch_list_name") + tail;
    EXPECT_EQ(p.state.output(), "/ ip firewall address-list add address=1.1.1.1" + list +
                                    "/ ip firewall address-list add address=" + list +
                                    // a lone LF or a NUL stays in its piece, escaped inside quotes
                                    "/ ip firewall address-list add address=\"2.2.2.2\\n3.3.3.3\"" + list +
                                    "/ ip firewall address-list add address=\"\\00x\"" + list);
}

// Every page, every field holding the same bad value (and three rows of it
// in a line list), every button pressed: no exception, no hang. Values no
// box takes are refused at the press; the bound is there to stop a hang,
// not to time the pages.
class BadInputOnEveryPage : public testing::TestWithParam<std::string> {};

TEST_P(BadInputOnEveryPage, TakesEveryBadValueInEveryField) {
    for (const BadValue& bad : bad_values()) {
        SCOPED_TRACE(bad.what);
        PageFixture p(GetParam());
        for (std::size_t i = 0; i < p.page.controls.size(); ++i) {
            const orvex::Control& c = p.page.controls[i];
            auto& s = p.state.at(static_cast<int>(i));
            if (c.kind == orvex::Kind::edit) s.text = bad.value;
            if (c.kind == orvex::Kind::list) s.rows.assign(3, std::vector<std::string>(c.items.size(), bad.value));
        }
        // Processor time, so a busy machine does not fail the bound.
        const std::clock_t start = std::clock();
        for (const orvex::Control& c : p.page.controls)
            if (c.kind == orvex::Kind::button) {
                EXPECT_NO_THROW(p.press(c.name)) << c.name;
            }
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 30.0 * sanitizer_slowdown);
    }
}

std::vector<std::string> every_page_id() {
    std::vector<std::string> ids;
    for (const orvex::Page& page : orvex::pages::all_pages()) ids.push_back(page.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Pages, BadInputOnEveryPage, testing::ValuesIn(every_page_id()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(BadInput, TextConventionsKeepTheirPromisesOnBadBytes) {
    for (const BadValue& bad : bad_values()) {
        SCOPED_TRACE(bad.what);
        const std::string& v = bad.value;
        EXPECT_EQ(orvex::text::trimmed("\u3000 " + v + " \u3000"), orvex::text::trimmed(v));
        const auto pieces = orvex::text::split(v, "\r\n");
        EXPECT_EQ(orvex::text::join_crlf(pieces), v);
        const std::string gbk = orvex::text::utf8_to_gbk(v);
        EXPECT_EQ(orvex::text::utf8_to_gbk(orvex::text::gbk_to_utf8(gbk)), gbk);
    }
    // Characters GBK has go there and back unchanged.
    const std::string cjk = range(0x4E00, 0x9FA5);
    EXPECT_EQ(orvex::text::gbk_to_utf8(orvex::text::utf8_to_gbk(cjk)), cjk);
}
