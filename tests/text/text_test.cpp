#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "text/text.h"

using namespace orvex::text;

TEST(Trimmed, RemovesSpacesAndFullWidthSpacesOnly) {
    const struct { const char* in; const char* out; } cases[] = {
        {"  ether1  ", "ether1"},
        {"\u3000ether1\u3000 ", "ether1"},
        {" \u3000 ", ""},
        {"", ""},
        {"\tether1\t", "\tether1\t"},
        {"a b\u3000c", "a b\u3000c"},
        {"\r\nx\r\n", "\r\nx\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmed(c.in), c.out) << c.in;
}

TEST(ReadNumber, TakesTheLeadingDecimalNumber) {
    const struct { const char* in; double out; } cases[] = {
        {"12.5", 12.5},      {"１２", 12},        {"１２.５", 12.5},  {"abc", 0},
        {"", 0},             {"  42abc", 42},     {"\u300042", 42},   {"-3", -3},
        {"+7", 7},           {".5", 0.5},         {"5.", 5},          {"2.9", 2.9},
        {"1e3", 1},          {"- 3", 0},          {"08", 8},          {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(read_number(c.in), c.out) << c.in;
}

TEST(ReadInteger, TruncatesTowardZero) {
    EXPECT_EQ(read_integer("2.9"), 2);
    EXPECT_EQ(read_integer("-2.9"), -2);
    EXPECT_EQ(read_integer("abc"), 0);
    EXPECT_EQ(read_integer("99999999999999999999999"), INT64_MAX);
}

TEST(WriteNumber, UsesThirteenSignificantDigitsWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // decimal comma, where installed
    EXPECT_EQ(write_number(800000), "800000");
    EXPECT_EQ(write_number(12.5 * 8000), "100000");
    EXPECT_EQ(write_number(0.1), "0.1");
    EXPECT_EQ(write_number(1.5), "1.5");
    EXPECT_EQ(write_number(1e15), "1e+15");
    EXPECT_EQ(write_number(1234567890123.0), "1234567890123");
    EXPECT_EQ(write_number(2.0 / 3.0), "0.6666666666667");
    EXPECT_EQ(write_number(0), "0");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Split, CountsEmptyPiecesButNotAnEmptyRest) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split("", ","), V{});
    EXPECT_EQ(split("a", ","), V{"a"});
    EXPECT_EQ(split("a,", ","), V{"a"});
    EXPECT_EQ(split(",", ","), V{""});
    EXPECT_EQ(split("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(split("a, b ,", ","), (V{"a", " b "}));
    EXPECT_EQ(split("1.1.1.1\r\n2.2.2.2\r\n", "\r\n"), (V{"1.1.1.1", "2.2.2.2"}));
    EXPECT_EQ(split("中,文", ","), (V{"中", "文"}));
}

TEST(JoinCrlf, PutsNoBreakAfterTheLastLine) {
    EXPECT_EQ(join_crlf({}), "");
    EXPECT_EQ(join_crlf({"a"}), "a");
    EXPECT_EQ(join_crlf({"a", "", "b"}), "a\r\n\r\nb");
}

TEST(Gbk, RoundTripsChineseText) {
    const std::string utf8 = "定时关机 ROS固定IP上网安装设置脚本（注：）";
    const std::string gbk = utf8_to_gbk(utf8);
    EXPECT_EQ(gbk.substr(0, 8), "\xB6\xA8\xCA\xB1\xB9\xD8\xBB\xFA");
    EXPECT_EQ(gbk_to_utf8(gbk), utf8);
    EXPECT_EQ(utf8_to_gbk("\u3000"), "\xA1\xA1");
    EXPECT_EQ(gbk_to_utf8("ab\xFF"), "ab\xEF\xBF\xBD");  // a bad byte is replaced, not dropped
    EXPECT_EQ(utf8_to_gbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // no GBK form
}

// Each character that would end or extend a command, on a bare position
// (script_value) and inside quotes the script already writes (escaped).
TEST(ScriptValue, QuotesOnlyValuesThatWouldChangeTheCommand) {
    const struct { std::string in, bare, in_quotes; } cases[] = {
        {"ether1", "ether1", "ether1"},
        {"192.168.0.0/24", "192.168.0.0/24", "192.168.0.0/24"},
        {"user@isp.net,a:b-c_d", "user@isp.net,a:b-c_d", "user@isp.net,a:b-c_d"},
        {"", "", ""},
        {"网吧", "网吧", "网吧"},
        {"my lan", "\"my lan\"", "my lan"},
        {"a\tb", "\"a\\tb\"", "a\\tb"},
        {"a;b", "\"a;b\"", "a;b"},
        {"say \"hi\"", "\"say \\\"hi\\\"\"", "say \\\"hi\\\""},
        {"c:\\x", "\"c:\\\\x\"", "c:\\\\x"},
        {"$pw", "\"\\$pw\"", "\\$pw"},
        {"why?", "\"why\\?\"", "why\\?"},
        {"[find]", "\"[find]\"", "[find]"},
        {"{x}", "\"{x}\"", "{x}"},
        {"a\r\nb", "\"a\\r\\nb\"", "a\\r\\nb"},
        {std::string("a\0b", 3), "\"a\\00b\"", "a\\00b"},
        {"x\x7f", "\"x\\7F\"", "x\\7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(script_value(c.in), c.bare) << c.in;
        EXPECT_EQ(escaped(c.in), c.in_quotes) << c.in;
    }
}
