// The script writer appends in place what the standalone text forms write.
#include <gtest/gtest.h>

#include "text/script_writer.h"

using orvex::text::ScriptWriter;

// Values land after what the buffer already holds, each in its own form:
// bare when plain, quoted with escapes when not, escapes alone inside the
// script's own quotes.
TEST(ScriptWriter, AppendsValuesInPlaceInEachForm) {
    const struct { std::string in, line; } cases[] = {
        {"ether1", "a=ether1 b=\"ether1\" c=ether1\r\n"},
        {"", "a= b=\"\" c=\r\n"},
        {"my lan", "a=\"my lan\" b=\"my lan\" c=my lan\r\n"},
        {"$a\"b\\c?", "a=\"\\$a\\\"b\\\\c\\?\" b=\"\\$a\\\"b\\\\c\\?\" c=\\$a\\\"b\\\\c\\?\r\n"},
        {std::string("x\0\x1f\x7fy\r\n\t", 8), "a=\"x\\00\\1F\\7Fy\\r\\n\\t\" b=\"x\\00\\1F\\7Fy\\r\\n\\t\" c=x\\00\\1F\\7Fy\\r\\n\\t\r\n"},
        {"网吧[1]", "a=\"网吧[1]\" b=\"网吧[1]\" c=网吧[1]\r\n"},
    };
    for (const auto& c : cases) {
        ScriptWriter w(4);  // less room than the line needs: it grows
        w.add("a=").value(c.in).add(" b=").quoted(c.in).add(" c=").escaped(c.in).end_line();
        EXPECT_EQ(w.text(), c.line) << c.in;
        EXPECT_EQ(w.take(), c.line);
        EXPECT_TRUE(w.empty());
    }
}

TEST(ScriptWriter, NextLineJoinsLinesWithNoBreakAfterTheLast) {
    ScriptWriter w;
    for (const char* line : {"/ip address", "add address=1.1.1.1/24 interface=ether1", ""}) w.next_line().add(line);
    EXPECT_EQ(w.take(), "/ip address\r\nadd address=1.1.1.1/24 interface=ether1\r\n");
    ScriptWriter empty;
    EXPECT_EQ(empty.next_line().take(), "");
}

// ADDRESS/MASK written from its parts is the value of the joined text: bare
// when both parts are plain, one quoted string when either is not.
TEST(ScriptWriter, AJoinedValueIsWrittenAsTheWholeTextWouldBe) {
    const struct { std::string first, second, written; } cases[] = {
        {"10.0.0.2", "255.255.255.0", "10.0.0.2/255.255.255.0"},
        {"10.0.0.2", "", "10.0.0.2/"},
        {"", "", "/"},
        {"10.0.0.2 ", "24", "\"10.0.0.2 /24\""},
        {"10.0.0.2", "2$4", "\"10.0.0.2/2\\$4\""},
        {"a\"b", "c;d", "\"a\\\"b/c;d\""},
    };
    for (const auto& c : cases) {
        ScriptWriter joined, whole;
        joined.value(c.first, '/', c.second);
        whole.value(c.first + "/" + c.second);
        EXPECT_EQ(joined.text(), c.written) << c.first << " " << c.second;
        EXPECT_EQ(whole.text(), c.written) << c.first << " " << c.second;
    }
}

TEST(ScriptWriter, NumbersInDecimal) {
    ScriptWriter w;
    w.number(0).add(',').number(7).add(',').number(10000).add(',').number(18446744073709551615ULL);
    EXPECT_EQ(w.take(), "0,7,10000,18446744073709551615");
}
