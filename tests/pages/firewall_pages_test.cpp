// Firewall pages 14 to 20: ping, ARP, connection limits, application and
// keyword blocking, port mapping, port and address blocking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generators/router_defaults.h"
#include "support/data_file.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::test::PageFixture;
namespace router = orvex::gen::router;

namespace {

// Presses both variant buttons and checks they write the same text; returns it.
std::string press_pair(PageFixture& p, const std::string& button_29x, const std::string& button_3x) {
    // The output is reset before each press. If the second button did nothing, "old text" would
    // remain and the comparison would fail, instead of passing on what the first button wrote.
    p.state.write_output("old text");
    p.press(button_29x);
    const std::string first = p.state.output();
    p.state.write_output("old text");
    p.press(button_3x);
    EXPECT_EQ(p.state.output(), first) << button_29x << " / " << button_3x;
    // The comparison above does not stop the test, so the caller gets the first button's text even
    // when the two differ and can still check it against its own expectation.
    return first;
}

// The connection-limit filter line; its comment is RouterOS hex escapes of GBK bytes.
const std::string tcp_filter_line =
    R"(/ ip firewall filter add chain=forward src-address=192.168.0.0/255.255.255.0 )"
    R"(src-address-list=!velmoraTcpList protocol=tcp connection-limit=200,32 action=drop )"
    R"(comment="TCP\C1\AC\BD\D3\CA\FD\CF\DE\D6\C6\CE\AA:200")";

// The form of the 2x and 3x scripts, with disabled=no and a line end, since the filter line always
// follows. The address is inserted as given: a caller that expects a quoted piece must pass the
// quotes too.
std::string exclusion_line(const std::string& address) {
    return "/ ip firewall address-list add address=" + address + " list=velmoraTcpList disabled=no\r\n";
}

}  // namespace

TEST(PingPage, EachButtonWritesOneLineWithoutLineEnd) {
    PageFixture p("ping_limits");
    // Leftover text makes the exact comparison also show that a press replaces the output and does
    // not append to it.
    p.state.write_output("notice");
    p.press("按钮_禁止内网Ping");
    EXPECT_EQ(p.state.output(),
              "/ ip firewall filter add chain=output src-address=192.168.0.0/255.255.255.0 protocol=icmp "
              "action=drop comment=\"192.168.0.0 prohibited from the Ping\"");
    // The exclamation mark negates the source match, so this rule applies to sources outside the
    // network, where the first one applied to those inside.
    p.press("按钮_禁止外网Ping");
    // The old wording has two blanks before Ping, while the 6x and 7x buttons write one. Both are
    // pinned exactly, so evening them out breaks a test.
    EXPECT_EQ(p.state.output(),
              "/ ip firewall filter add chain=output src-address=!192.168.0.0/255.255.255.0 protocol=icmp "
              "action=drop comment=\"Prohibition of the net from outside the  Ping\"");
}

TEST(PingPage, EachSectionReadsItsOwnTrimmedFields) {
    PageFixture p("ping_limits");
    // The two sections get different values, so a button that read the other section's fields
    // would be noticed.
    p.set("ping_lan_network", " 10.0.0.0\u3000");
    p.set("ping_lan_mask", "8 ");
    p.set("ping_outside_network", "172.16.0.0");
    p.set("ping_outside_mask", "");
    p.press("按钮_禁止内网Ping");
    // The network is used twice: joined with its mask in src-address, and alone in the comment.
    EXPECT_EQ(p.state.output(),
              "/ ip firewall filter add chain=output src-address=10.0.0.0/8 protocol=icmp action=drop "
              "comment=\"10.0.0.0 prohibited from the Ping\"");
    p.press("按钮_禁止外网Ping");
    // An empty mask leaves the slash with nothing behind it. The joined value holds no special
    // character, so it stays without quotes.
    EXPECT_NE(p.state.output().find(" src-address=!172.16.0.0/ protocol=icmp "), std::string::npos);
}

TEST(ArpPage, BothButtonsOfEverySectionWriteTheSameLine) {
    struct Case {
        const char *button_29x, *button_3x, *line;
    };
    // Some button names end in a small x and others in a capital X. They are the keys by which
    // controls are found, so they have to be copied exactly.
    const std::vector<Case> cases = {
        {"按钮_ARP_自定义脚本生成2x", "按钮_ARP_自定义脚本生成3x",
         "/ ip arp add address=192.168.0.1 mac-address=00:00:00:00:00:00 interface=ether1"},
        {"按钮_ARP_自动绑定2X", "按钮_ARP_自动绑定3X",
         ":foreach velmora in=[/ip arp find dynamic=yes ] do={/ip arp add copy-from=$velmora}"},
        {"按钮_ARP_自动删除2X", "按钮_ARP_自动删除3X",
         ":foreach velmora in=[/ip arp find] do={/ip arp remove $velmora}"},
        {"按钮_ARP_网卡绑定脚本2X", "按钮_ARP_网卡绑定脚本3X", "/ interface ethernet set ether1 arp=reply-only"},
        {"按钮_ARP_网卡解绑脚本2X", "按钮_ARP_网卡解绑脚本3X", "/ interface ethernet set ether1 arp=enabled"},
    };
    // One page can serve all the pairs because no field changes and press_pair resets the output
    // itself.
    PageFixture p("arp_binding");
    for (const Case& c : cases) EXPECT_EQ(press_pair(p, c.button_29x, c.button_3x), c.line);
}

TEST(ArpPage, FieldsAreTrimmedAndAnEmptyInterfaceLeavesTwoBlanks) {
    PageFixture p("arp_binding");
    p.set("arp_ip", " 192.168.0.9 ");
    p.set("arp_mac", "\u300000:1A:2B:3C:4D:5E");
    p.set("arp_interface", "lan");
    // Blanks only, so the value is empty after trimming.
    p.set("arp_mode_interface", "  ");
    p.press("按钮_ARP_自定义脚本生成2x");
    EXPECT_EQ(p.state.output(), "/ ip arp add address=192.168.0.9 mac-address=00:1A:2B:3C:4D:5E interface=lan");
    p.press("按钮_ARP_网卡绑定脚本3X");
    // The blanks before and after the empty value both remain. Unlike a comment, an interface gets
    // no quotes when it is empty.
    EXPECT_EQ(p.state.output(), "/ interface ethernet set  arp=reply-only");
    p.press("按钮_ARP_网卡解绑脚本2X");
    EXPECT_EQ(p.state.output(), "/ interface ethernet set  arp=enabled");
}

TEST(ConnectionLimitPage, RangeRuleIsOneLoopLineForBothButtons) {
    PageFixture p("connection_limit");
    // The page writes one line and the router runs the loop, adding one rule for each number from
    // 1 to 200 with both ends included. The 32 after the limit makes the router count each single
    // address by itself.
    EXPECT_EQ(press_pair(p, "按钮_tcp_2x生成", "按钮_tcp_3x生成"),
              ":for velmora from=1 to=200 do={/ip firewall filter add chain=forward "
              "src-address=(\"192.168.0.\" . $velmora) protocol=tcp connection-limit=200,32 action=drop}");
    // The prefix is typed without its last dot, which the template adds. With 20 to 30 the router
    // would create eleven rules.
    p.set("conn_ip_prefix", "10.1.2 ");
    p.set("conn_first_number", "20");
    p.set("conn_last_number", " 30");
    p.set("conn_limit", "150");
    p.press("按钮_tcp_3x生成");
    EXPECT_EQ(p.state.output(),
              ":for velmora from=20 to=30 do={/ip firewall filter add chain=forward "
              "src-address=(\"10.1.2.\" . $velmora) protocol=tcp connection-limit=150,32 action=drop}");
}

TEST(ConnectionLimitPage, FilterCommentIsTheThirtySixCharacterEscapeText) {
    // A raw string, so the backslashes stand here exactly as they do in the script.
    const std::string escapes = R"(\C1\AC\BD\D3\CA\FD\CF\DE\D6\C6\CE\AA)";
    // Twelve escapes of three characters each, one escape for each byte.
    ASSERT_EQ(escapes.size(), 36u);
    PageFixture p("connection_limit");
    p.press("按钮_tcp_2x生成1");
    // The escapes must arrive with single backslashes. If this fixed text went through the
    // escaping used for typed values, \C1 would become \\C1 and the router would show the letters
    // instead of the byte.
    EXPECT_NE(p.state.output().find("comment=\"TCP" + escapes + ":200\""), std::string::npos);
    EXPECT_EQ(p.state.output().substr(p.state.output().size() - 1), "\"");  // no line end
}

TEST(ConnectionLimitPage, ExclusionListGivesOneAddressListLinePerHost) {
    struct Case {
        const char* exclude;
        std::vector<std::string> hosts;
    };
    // The old families trim the field, split it at commas and keep empty pieces between them.
    // "a,,b" therefore gives three lines, while the last comma of "a,b," only closes a piece and
    // leaves two. An empty field still gives one line.
    const std::vector<Case> cases = {
        {"192.168.0.250,192.168.0.252", {"192.168.0.250", "192.168.0.252"}},
        {"", {""}},                                  // no comma: one line, empty address
        {"   ", {""}},
        {"192.168.0.250", {"192.168.0.250"}},
        {"192.168.0.250,", {"192.168.0.250"}},       // a lone address with a comma is still excluded
        {",", {""}},
        {"a,,b", {"a", "", "b"}},                     // adjacent commas give an empty piece
        {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},                         // the final comma adds no piece
        {" a , b ", {"\"a \"", "\" b\""}},          // only the field's ends are trimmed; blanks quote a piece
    };
    for (const Case& c : cases) {
        PageFixture p("connection_limit");
        p.set("conn_exclude", c.exclude);
        std::string expected;
        // The list lines come first and the filter line last. That rule limits only sources that
        // are not on the list, which is what excludes these hosts.
        for (const std::string& host : c.hosts) expected += exclusion_line(host);
        expected += tcp_filter_line;
        // The brackets in the message make a field of blanks visible when a row fails.
        EXPECT_EQ(press_pair(p, "按钮_tcp_2x生成1", "按钮_tcp_3x生成1"), expected) << "[" << c.exclude << "]";
    }
}

TEST(ConnectionLimitPage, NetworkRuleReadsItsOwnSectionFields) {
    PageFixture p("connection_limit");
    p.set("conn_network", "10.0.0.0");
    p.set("conn_mask", "8");
    // The limit shows up twice in the rule, once as the limit itself and once at the end of the
    // comment, so both have to follow this field.
    p.set("conn_network_limit", "300");
    p.set("conn_limit", "999");  // the range section's limit is not this rule's
    p.press("按钮_tcp_3x生成1");
    EXPECT_EQ(p.state.output(),
              exclusion_line("192.168.0.250") + exclusion_line("192.168.0.252") +
                  R"(/ ip firewall filter add chain=forward src-address=10.0.0.0/8 )"
                  R"(src-address-list=!velmoraTcpList protocol=tcp connection-limit=300,32 action=drop )"
                  R"(comment="TCP\C1\AC\BD\D3\CA\FD\CF\DE\D6\C6\CE\AA:300")");
}

// 6.X and 7.X drop the echo requests that reach the router, placed above the
// default rule that accepts ICMP; the old rules drop what the router itself
// sends.
TEST(PingPage, CurrentFamiliesDropEchoRequestsToTheRouter) {
    struct Case {
        const char *button_6x, *button_7x;
        // The tag is kept with its quotes, in the same spelling as in the rule, because the
        // placing line searches for the rule by it.
        std::string rule, comment;
    };
    // Type 8 with code 0 is the echo request, so other ICMP messages such as errors are left
    // alone.
    const std::vector<Case> cases = {
        {"按钮_禁止内网Ping6x", "按钮_禁止内网Ping7x",
         "/ip firewall filter add chain=input src-address=192.168.0.0/255.255.255.0 protocol=icmp "
         "icmp-options=8:0 action=drop comment=\"192.168.0.0 prohibited from the Ping\"",
         "\"192.168.0.0 prohibited from the Ping\""},
        {"按钮_禁止外网Ping6x", "按钮_禁止外网Ping7x",
         "/ip firewall filter add chain=input src-address=!192.168.0.0/255.255.255.0 protocol=icmp "
         "icmp-options=8:0 action=drop comment=\"Prohibition of the net from outside the Ping\"",
         "\"Prohibition of the net from outside the Ping\""},
    };
    PageFixture p("ping_limits");
    // The expected placing line comes from the generator's own helper. These rows therefore check
    // that it follows the rule with the right tag, but not its wording, which
    // TodaysFamiliesBlockByDomainName spells out for the app_blocking page.
    for (const Case& c : cases)
        EXPECT_EQ(press_pair(p, c.button_6x, c.button_7x), c.rule + "\r\n" + router::place_tagged_rules(c.comment));
}

TEST(PingPage, AwkwardNetworkStaysOneValueInEveryFamily) {
    PageFixture p("ping_limits");
    // The blank inside the value survives trimming because the semicolon comes after it.
    p.set("ping_lan_network", "10.0.0.0 ;");
    p.set("ping_outside_network", "a\"b");
    p.press("按钮_禁止内网Ping");
    // Network and mask are joined before quoting, so one pair of quotes encloses both. The comment
    // is quoted anyway and needs nothing added.
    EXPECT_EQ(p.state.output(),
              "/ ip firewall filter add chain=output src-address=\"10.0.0.0 ;/255.255.255.0\" protocol=icmp "
              "action=drop comment=\"10.0.0.0 ; prohibited from the Ping\"");
    p.press("按钮_禁止外网Ping7x");
    // The negation goes inside the quotes together with the value, and the typed quote is escaped.
    EXPECT_NE(p.state.output().find(" src-address=\"!a\\\"b/255.255.255.0\" protocol=icmp "), std::string::npos);
}

TEST(ArpPage, CurrentFamiliesWriteFullWordsAndBindWhatTheyCan) {
    struct Case {
        const char *button_6x, *button_7x, *line;
    };
    // The binding loop adds a static entry with the address, MAC and interface of each dynamic
    // one. The removal here leaves dynamic entries in place, whereas the 2X and 3X script removes
    // every entry it finds.
    const std::vector<Case> cases = {
        {"按钮_ARP_自定义脚本生成6x", "按钮_ARP_自定义脚本生成7x",
         "/ip arp add address=192.168.0.1 mac-address=00:00:00:00:00:00 interface=ether1"},
        // An entry still being resolved has no MAC address to add: it is passed over.
        {"按钮_ARP_自动绑定6x", "按钮_ARP_自动绑定7x",
         ":foreach i in=[/ip arp find where dynamic] do={:do {/ip arp add "
         "address=[/ip arp get $i address] mac-address=[/ip arp get $i mac-address] "
         "interface=[/ip arp get $i interface]} on-error={}}"},
        // The bindings are the static entries.
        {"按钮_ARP_自动删除6x", "按钮_ARP_自动删除7x", "/ip arp remove [find where !dynamic]"},
        {"按钮_ARP_网卡绑定脚本6x", "按钮_ARP_网卡绑定脚本7x", "/interface ethernet set ether1 arp=reply-only"},
        {"按钮_ARP_网卡解绑脚本6x", "按钮_ARP_网卡解绑脚本7x", "/interface ethernet set ether1 arp=enabled"},
    };
    PageFixture p("arp_binding");
    for (const Case& c : cases) EXPECT_EQ(press_pair(p, c.button_6x, c.button_7x), c.line);
}

TEST(ArpPage, AwkwardValuesStayOneValueInEveryFamily) {
    PageFixture p("arp_binding");
    // Special characters sit in two of the three fields of the first section. The MAC address
    // keeps its plain default and must stay without quotes, since these are added only where a
    // value needs them.
    p.set("arp_ip", "1.2.3.4;");
    p.set("arp_interface", "my lan");
    // Without quotes the semicolon would end the set command and the remainder would run as the
    // next one.
    p.set("arp_mode_interface", "lan;/system reset-configuration");
    EXPECT_EQ(press_pair(p, "按钮_ARP_自定义脚本生成2x", "按钮_ARP_自定义脚本生成3x"),
              "/ ip arp add address=\"1.2.3.4;\" mac-address=00:00:00:00:00:00 interface=\"my lan\"");
    EXPECT_EQ(press_pair(p, "按钮_ARP_网卡绑定脚本6x", "按钮_ARP_网卡绑定脚本7x"),
              "/interface ethernet set \"lan;/system reset-configuration\" arp=reply-only");
    EXPECT_EQ(press_pair(p, "按钮_ARP_网卡解绑脚本2X", "按钮_ARP_网卡解绑脚本3X"),
              "/ interface ethernet set \"lan;/system reset-configuration\" arp=enabled");
}

// 6.X and 7.X count only new connections against the limit, so a host over it
// keeps the connections it has.
TEST(ConnectionLimitPage, CurrentFamiliesLimitNewConnections) {
    PageFixture p("connection_limit");
    // The loop variable stands inside the quoted address, where the router expands it, so the
    // joining in parentheses of the old families is not needed. The rules made by the loop share
    // one tag, which lets a single line after it move them all.
    EXPECT_EQ(press_pair(p, "按钮_tcp_生成6x", "按钮_tcp_生成7x"),
              ":for i from=1 to=200 do={/ip firewall filter add chain=forward src-address=\"192.168.0.$i\" "
              "protocol=tcp connection-state=new connection-limit=200,32 action=drop comment=tcp-connection-limit}\r\n" +
                  router::place_tagged_rules("tcp-connection-limit"));
    // The tag is the whole quoted comment, limit included. A script generated with another limit
    // carries another tag and so does not move these rules.
    EXPECT_EQ(press_pair(p, "按钮_tcp_网段生成6x", "按钮_tcp_网段生成7x"),
              "/ip firewall address-list add address=192.168.0.250 list=velmoraTcpList\r\n"
              "/ip firewall address-list add address=192.168.0.252 list=velmoraTcpList\r\n"
              R"(/ip firewall filter add chain=forward src-address=192.168.0.0/255.255.255.0 )"
              R"(src-address-list=!velmoraTcpList protocol=tcp connection-state=new connection-limit=200,32 )"
              R"(action=drop comment="TCP\C1\AC\BD\D3\CA\FD\CF\DE\D6\C6\CE\AA:200")" "\r\n" +
                  router::place_tagged_rules(R"("TCP\C1\AC\BD\D3\CA\FD\CF\DE\D6\C6\CE\AA:200")"));
}

TEST(ConnectionLimitPage, CurrentExclusionListTakesTrimmedNonBlankPieces) {
    struct Case {
        const char* exclude;
        std::vector<std::string> hosts;
    };
    // Here each piece is trimmed by itself and blank ones are skipped, unlike in the old families:
    // " a , ,b," gives a and b, and an empty field gives no list line at all. A blank inside a
    // piece stays and brings quotes.
    const std::vector<Case> cases = {
        {"", {}},  // no empty address entry
        {"192.168.0.250,", {"192.168.0.250"}},
        {" a , ,b,", {"a", "b"}},
        {"a b", {"\"a b\""}},
    };
    for (const Case& c : cases) {
        PageFixture p("connection_limit");
        p.set("conn_exclude", c.exclude);
        std::string expected;
        for (const std::string& host : c.hosts)
            expected += "/ip firewall address-list add address=" + host + " list=velmoraTcpList\r\n";
        const std::string out = press_pair(p, "按钮_tcp_网段生成6x", "按钮_tcp_网段生成7x");
        // Only the text before the filter rule is compared. For an empty field that rule stands at
        // position 0, so the expected text is empty.
        EXPECT_EQ(out.substr(0, out.find("/ip firewall filter ")), expected) << "[" << c.exclude << "]";
    }
}

TEST(ConnectionLimitPage, AwkwardValuesStayOneValueInEveryFamily) {
    PageFixture p("connection_limit");
    // The three values cover different characters: a quote, a semicolon and a blank.
    p.set("conn_ip_prefix", "10.0\"x");
    p.set("conn_last_number", "9;");
    p.set("conn_limit", "1 0");
    // The prefix is always quoted because the router joins it to the loop variable. The last
    // number is quoted only for its semicolon, and the limit is quoted together with its ,32 so
    // that both stay one value.
    EXPECT_EQ(press_pair(p, "按钮_tcp_2x生成", "按钮_tcp_3x生成"),
              ":for velmora from=1 to=\"9;\" do={/ip firewall filter add chain=forward "
              "src-address=(\"10.0\\\"x.\" . $velmora) protocol=tcp connection-limit=\"1 0,32\" action=drop}");
    // The typed quote is escaped but the dollar sign of $i is not, since the router has to expand
    // it. Escaping must therefore be applied to the prefix before the variable is joined on.
    EXPECT_EQ(press_pair(p, "按钮_tcp_生成6x", "按钮_tcp_生成7x"),
              ":for i from=1 to=\"9;\" do={/ip firewall filter add chain=forward src-address=\"10.0\\\"x.$i\" "
              "protocol=tcp connection-state=new connection-limit=\"1 0,32\" action=drop comment=tcp-connection-limit}\r\n" +
                  router::place_tagged_rules("tcp-connection-limit"));

    // From here on the second section is tested. The awkward values of the first stay in their
    // fields but do not belong to this rule.
    p.set("conn_mask", "255.0.0.0 ;");
    p.set("conn_network_limit", "2$");
    const std::string out = press_pair(p, "按钮_tcp_2x生成1", "按钮_tcp_3x生成1");
    EXPECT_NE(out.find(" src-address=\"192.168.0.0/255.0.0.0 ;\" src-address-list="), std::string::npos);
    EXPECT_NE(out.find(" connection-limit=\"2\\$,32\" action=drop comment=\"TCP"), std::string::npos);
    // The last five characters are a colon, 2, a backslash, a dollar sign and the closing quote.
    // The typed limit is escaped in the comment as well, while the fixed escape text before it
    // must keep its single backslashes.
    EXPECT_EQ(out.substr(out.size() - 5), ":2\\$\"");
}

TEST(AppBlockingPage, XunleiListCarriesItsServersInOrder) {
    PageFixture p("app_blocking");
    // The whole text is compared, so a server that is added, dropped or moved has to be changed in
    // the stored file too.
    EXPECT_EQ(press_pair(p, "按钮_封讯雷2x", "按钮_封讯雷3x"),
              orvex::test::data_file("pages/app_blocking_xunlei_29x_3x.rsc"));
}

TEST(AppBlockingPage, XuanfengListCarriesItsServersInOrder) {
    PageFixture p("app_blocking");
    EXPECT_EQ(press_pair(p, "按钮_封QQ旋风2x", "按钮_封QQ旋风3x"),
              orvex::test::data_file("pages/app_blocking_xuanfeng_29x_3x.rsc"));
}

TEST(AppBlockingPage, UncoveredApplicationsWriteThePlaceholder) {
    // These buttons write the bare menu line and then a line starting with #, which RouterOS reads
    // as a comment. Running the script therefore adds nothing to the list.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"按钮_封QQ音乐2x", "按钮_封QQ音乐3x"},
        {"按钮_封QQ聊天2x", "按钮_封QQ聊天3x"},
        {"按钮_封PPlive2x", "按钮_封PPlive3x"},
        {"按钮_封腾讯直播2x", "按钮_封腾讯直播3x"},
    };
    PageFixture p("app_blocking");
    for (const auto& [a, b] : pairs)
        EXPECT_EQ(press_pair(p, a, b), "/ ip firewall address-list \r\n#最功能暂时未完善") << a;
}

// 6.X and 7.X block a service by its domain names: list entries the router
// resolves, TLS server names, and the rules placed above the default ones.
TEST(AppBlockingPage, TodaysFamiliesBlockByDomainName) {
    // The static rules that do not carry the new tag. The expression occurs twice in the script:
    // once to ask whether there is such a rule, and once to take the first one as the place to
    // move to. Leaving out the tagged rules keeps them from being moved in front of themselves.
    const std::string others = "[/ip firewall filter find where !dynamic and comment!=BlockadeQqLive]";
    PageFixture p("app_blocking");
    // Two server-name rules are needed because "*.v.qq.com" covers names below the domain but not
    // the domain itself. The condition in the last line skips the move when there is no other
    // rule, as there would be no destination.
    EXPECT_EQ(press_pair(p, "按钮_封腾讯直播6x", "按钮_封腾讯直播7x"),
              "/ip firewall address-list add list=BlockadeQqLive address=v.qq.com\r\n"
              "/ip firewall filter add chain=forward dst-address-list=BlockadeQqLive action=drop comment=BlockadeQqLive\r\n"
              "/ip firewall filter add chain=forward protocol=tcp tls-host=\"v.qq.com\" action=drop "
              "comment=BlockadeQqLive\r\n"
              "/ip firewall filter add chain=forward protocol=tcp tls-host=\"*.v.qq.com\" action=drop "
              "comment=BlockadeQqLive\r\n"
              ":if ([:len " + others + "] > 0) do={/ip firewall filter move [/ip firewall filter find where "
              "comment=BlockadeQqLive] destination=[:pick " + others + " 0]}");
    // The names are put together from a stem and the family. For these pages the test only asks
    // for a real list command and no placeholder, so the domain names can change without an edit
    // here.
    for (const std::string stem : {"按钮_封QQ音乐", "按钮_封PPlive"}) {
        const std::string script = press_pair(p, stem + "6x", stem + "7x");
        EXPECT_TRUE(script.starts_with("/ip firewall address-list add list=")) << script;
        EXPECT_EQ(script.find("未完善"), std::string::npos) << script;
    }
}

TEST(PortMappingPage, DefaultsGiveOneRulePerSection) {
    PageFixture p("port_mapping");
    // The fixed section matches the outside address itself. The PPPoE section below names none and
    // says instead what the packet must not be: from the LAN, or addressed to the LAN gateway.
    EXPECT_EQ(press_pair(p, "按钮_映射_固定生成2x", "按钮_映射_固定生成3x"),
              "/ip firewall nat add chain=dstnat dst-address=202.96.134.134 protocol=tcp dst-port=80 "
              "action=dst-nat to-addresses=192.168.0.1 to-ports=80 comment=\"WEB SERVER\"");
    EXPECT_EQ(press_pair(p, "按钮_映射_PPOE_2x生成", "按钮_映射_PPOE_3x生成"),
              "/ip firewall nat add chain=dstnat src-address=!192.168.0.0/255.255.255.0 "
              "dst-address=!192.168.0.254 protocol=tcp dst-port=80 action=dst-nat "
              "to-addresses=192.168.0.253 to-ports=80 comment=\"WEB SERVER\"");
}

TEST(PortMappingPage, RangesAndCommentsAreWrittenAsTyped) {
    PageFixture p("port_mapping");
    // Both ranges hold 60 ports, 21 to 80 and 2100 to 2159. They go into the rule as typed, apart
    // from the outer blanks.
    p.set("map_wan_port", "21-80");
    p.set("map_lan_port", " 2100-2159 ");
    p.set("map_protocol", "udp");
    // An empty comment is still written, as an empty pair of quotes.
    p.set("map_comment", "");
    p.press("按钮_映射_固定生成3x");
    EXPECT_EQ(p.state.output(),
              "/ip firewall nat add chain=dstnat dst-address=202.96.134.134 protocol=udp dst-port=21-80 "
              "action=dst-nat to-addresses=192.168.0.1 to-ports=2100-2159 comment=\"\"");
    // The outer blanks are trimmed, but the two between the words are kept.
    p.set("pppoe_comment", " my  game server ");
    p.set("pppoe_lan_mask", "24");
    p.set("pppoe_wan_port", "21-80");
    p.press("按钮_映射_PPOE_2x生成");
    EXPECT_EQ(p.state.output(),
              "/ip firewall nat add chain=dstnat src-address=!192.168.0.0/24 "
              "dst-address=!192.168.0.254 protocol=tcp dst-port=21-80 action=dst-nat "
              "to-addresses=192.168.0.253 to-ports=80 comment=\"my  game server\"");
}

TEST(PortMappingPage, TodaysFamiliesForwardOnlyWhatIsAddressedToTheRouter) {
    PageFixture p("port_mapping");
    // The fixed rule names its destination address already, so the new families write the same
    // text as the old ones.
    const std::string fixed = press_pair(p, "按钮_映射_固定生成2x", "按钮_映射_固定生成3x");
    EXPECT_EQ(press_pair(p, "按钮_映射_固定生成6x", "按钮_映射_固定生成7x"), fixed);
    // Two things differ from the old PPPoE rule: dst-address-type=local keeps the match to the
    // router's own addresses, and the dotted mask is written as a prefix length.
    EXPECT_EQ(press_pair(p, "按钮_映射_PPOE_生成6x", "按钮_映射_PPOE_生成7x"),
              "/ip firewall nat add chain=dstnat src-address=!192.168.0.0/24 "
              "dst-address=!192.168.0.254 dst-address-type=local protocol=tcp dst-port=80 action=dst-nat "
              "to-addresses=192.168.0.253 to-ports=80 comment=\"WEB SERVER\"");
}

TEST(PortMappingPage, TodaysFamiliesWriteADottedMaskAsAPrefixLength) {
    struct Case {
        const char *mask, *written;
    };
    const Case cases[] = {
        {"255.255.255.0", "24"},  {"255.255.0.0", "16"},     {"255.255.255.255", "32"},
        {"0.0.0.0", "0"},         {"255.255.255.128", "25"}, {"24", "24"},  // a length stays as typed
        {"255.0.255.0", "255.0.255.0"},                                     // not a mask: as typed
        {"255.255.256.0", "255.255.256.0"}, {"255.255.255", "255.255.255"}, {"", ""},
    };
    for (const Case& c : cases) {
        PageFixture p("port_mapping");
        p.set("pppoe_lan_mask", c.mask);
        p.press("按钮_映射_PPOE_生成7x");
        EXPECT_NE(p.state.output().find(" src-address=!192.168.0.0/" + std::string(c.written) + " "),
                  std::string::npos)
            << c.mask << ": " << p.state.output();
        p.press("按钮_映射_PPOE_2x生成");  // the old families keep the mask as typed
        EXPECT_NE(p.state.output().find(" src-address=!192.168.0.0/" + std::string(c.mask) + " "),
                  std::string::npos)
            << c.mask;
    }
}

TEST(PortMappingPage, AwkwardValuesStayOneValueInEveryFamily) {
    PageFixture p("port_mapping");
    p.set("map_wan_port", "80; /system reset-configuration");
    p.set("map_comment", "say \"hi\" $x");
    // One old and one new button, which share this rule text, so a single expectation covers both.
    for (const char* button : {"按钮_映射_固定生成2x", "按钮_映射_固定生成7x"}) {
        p.press(button);
        EXPECT_EQ(p.state.output(),
                  "/ip firewall nat add chain=dstnat dst-address=202.96.134.134 protocol=tcp "
                  "dst-port=\"80; /system reset-configuration\" action=dst-nat to-addresses=192.168.0.1 "
                  "to-ports=80 comment=\"say \\\"hi\\\" \\$x\"")
            << button;
    }
    // A trailing blank is trimmed before the decision about quotes, so this value stays bare.
    p.set("pppoe_lan_network", "192.168.0.0 ");
    // The semicolon forces quotes, and the negation moves inside them: the value reads "!...;" and
    // not !"...;".
    p.set("pppoe_lan_gateway", "192.168.0.254;");
    p.press("按钮_映射_PPOE_3x生成");
    EXPECT_EQ(p.state.output(),
              "/ip firewall nat add chain=dstnat src-address=!192.168.0.0/255.255.255.0 "
              "dst-address=\"!192.168.0.254;\" protocol=tcp dst-port=80 action=dst-nat "
              "to-addresses=192.168.0.253 to-ports=80 comment=\"WEB SERVER\"");
}

TEST(PortIpBlockingPage, SingleLineButtonsWithDefaults) {
    PageFixture p("port_ip_blocking");
    // These two buttons are pressed separately, since their texts differ: port= matches the source
    // or the destination port, dst-port= only the destination, and the 3x line has two blanks
    // after /ip.
    p.press("按钮_封锁_生成2x");
    EXPECT_EQ(p.state.output(),
              "/ip firewall filter add chain=output protocol=tcp port=21 action=drop comment=\"Blockade FTP\"");
    p.press("按钮_封锁_生成3x");
    EXPECT_EQ(p.state.output(),
              "/ip  firewall filter add chain=output protocol=tcp dst-port=21 action=drop comment=\"Blockade FTP\"");
    EXPECT_EQ(press_pair(p, "按钮_封锁ip_2x生成", "按钮_封锁ip_3x生成"),
              "/ip firewall filter add chain=forward dst-address=58.60.13.38/32 action=drop "
              "comment=\"Blockade EXAMPLE.COM\"");
    // This button writes only the list entry. The list name is quoted even when it holds no
    // special character.
    EXPECT_EQ(press_pair(p, "按钮_另类封ip_2x生成", "按钮_另类封ip_3x生成"),
              "/ ip firewall address-list add address=58.60.13.38/32 list=\"velmoralmList\" "
              "comment=\"Blockade EXAMPLE.COM\"");
}

TEST(PortIpBlockingPage, PortRangeAndEmptyCommentInBothVariants) {
    PageFixture p("port_ip_blocking");
    // A range needs no quotes, and a comment of blanks is trimmed to an empty quoted value. Both
    // hold for either spelling of the port match.
    p.set("block_port", "21-80");
    p.set("block_port_comment", " ");
    p.press("按钮_封锁_生成2x");
    EXPECT_EQ(p.state.output(), "/ip firewall filter add chain=output protocol=tcp port=21-80 action=drop comment=\"\"");
    p.press("按钮_封锁_生成3x");
    EXPECT_EQ(p.state.output(),
              "/ip  firewall filter add chain=output protocol=tcp dst-port=21-80 action=drop comment=\"\"");
}

TEST(PortIpBlockingPage, BatchWritesOneLinePerTypedLine) {
    struct Case {
        const char* typed;
        std::vector<std::string> addresses;  // as written into the lines
    };
    // Trimming takes outer blanks but not line ends. A field with just CR LF therefore still gives
    // one line with an empty address, while a field of blanks gives none. A lone LF does not
    // separate; it stays inside the piece and is written as the escape \n within quotes.
    const std::vector<Case> cases = {
        {"1.1.1.1\r\n2.2.2.0/24\r\n", {"1.1.1.1", "2.2.2.0/24"}},  // the final break adds none
        {"1.1.1.1\r\n2.2.2.2", {"1.1.1.1", "2.2.2.2"}},
        {"1.1.1.1\r\n\r\n2.2.2.2", {"1.1.1.1", "", "2.2.2.2"}},    // a blank line is an empty address
        // Blanks inside a piece stay, and the piece is quoted so it stays one value.
        {"  1.1.1.1\r\n 2.2.2.2 \r\n3.3.3.3  ", {"1.1.1.1", "\" 2.2.2.2 \"", "3.3.3.3"}},
        {"1.1.1.1\n2.2.2.2", {"\"1.1.1.1\\n2.2.2.2\""}},         // only CR LF separates
        {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        PageFixture p("port_ip_blocking");
        p.set("batch_addresses", c.typed);
        p.state.write_output("old");
        p.press("按钮_另类封ip_生成");
        std::string expected;
        // The box for a typed list name is not checked, so the fixed name is expected in every
        // line.
        for (const std::string& a : c.addresses)
            expected += "/ ip firewall address-list add address=" + a + " list=\"velmoralmList\" disabled=no\r\n";
        EXPECT_EQ(p.state.output(), expected) << "[" << c.typed << "]";
    }
}

TEST(PortIpBlockingPage, UncheckedBoxPutsTheFixedListNameBack) {
    PageFixture p("port_ip_blocking");
    p.set("batch_addresses", "1.1.1.1\r\n");
    p.set("batch_list_name", "MyList");
    // The press changes the page as well as the output: while the box is unchecked, the typed name
    // is replaced in its own field.
    p.press("按钮_另类封ip_生成");
    EXPECT_EQ(p.state.output(), "/ ip firewall address-list add address=1.1.1.1 list=\"velmoralmList\" disabled=no\r\n");
    EXPECT_EQ(p.state.raw("batch_list_name"), "velmoralmList");
}

TEST(PortIpBlockingPage, CheckedBoxUsesTheTypedListName) {
    PageFixture p("port_ip_blocking");
    p.set("batch_addresses", "1.1.1.1\r\n2.2.2.2");
    p.state.set_checked("batch_use_list_name", true);
    p.set("batch_list_name", " MyList ");
    p.press("按钮_另类封ip_生成");
    EXPECT_EQ(p.state.output(),
              "/ ip firewall address-list add address=1.1.1.1 list=\"MyList\" disabled=no\r\n"
              "/ ip firewall address-list add address=2.2.2.2 list=\"MyList\" disabled=no\r\n");
    // Only the generated text is trimmed. With the box checked, the field keeps what was typed,
    // blanks included.
    EXPECT_EQ(p.state.raw("batch_list_name"), " MyList ");
}

TEST(PortIpBlockingPage, EmptyBatchEmptiesTheOutputAndKeepsTheListName) {
    PageFixture p("port_ip_blocking");
    p.set("batch_addresses", " \u3000 ");
    p.set("batch_list_name", "MyList");
    p.state.write_output("old");
    // A batch without content ends the work early: the output is emptied, but the list name is not
    // put back although the box is unchecked.
    p.press("按钮_另类封ip_生成");
    EXPECT_EQ(p.state.output(), "");
    EXPECT_EQ(p.state.raw("batch_list_name"), "MyList");
}

TEST(PortIpBlockingPage, ClearEmptiesTheBatchAndLeavesTheOutput) {
    PageFixture p("port_ip_blocking");
    p.set("batch_addresses", "1.1.1.1\r\n2.2.2.2\r\n");
    p.press("按钮_另类封ip_生成");
    const std::string generated = p.state.output();
    p.press("按钮_另类封ip_清空");
    // The raw text is read here, so leftover blanks or line ends would be noticed too.
    EXPECT_EQ(p.state.raw("batch_addresses"), "");
    // Clearing is for the input only, so a script generated before stays available.
    EXPECT_EQ(p.state.output(), generated);
}

TEST(PortIpBlockingPage, TodaysFamiliesDropTheLansTrafficToThePort) {
    PageFixture p("port_ip_blocking");
    // Commas need no quotes in RouterOS, so a list of ports is written as typed.
    p.set("block_port", "21,80,110");
    // The new families use the forward chain, which sees traffic passing through the router; the
    // old rule in the output chain sees only what the router itself sends.
    EXPECT_EQ(press_pair(p, "按钮_封锁_生成6x", "按钮_封锁_生成7x"),
              "/ip firewall filter add chain=forward protocol=tcp dst-port=21,80,110 action=drop "
              "comment=\"Blockade FTP\"\r\n" +
                  router::place_tagged_rules("\"Blockade FTP\""));
    // The address rule of the old families, placed.
    const std::string address_rule = press_pair(p, "按钮_封锁ip_2x生成", "按钮_封锁ip_3x生成");
    // The rule text is taken from the old buttons, so this test follows any change to it and
    // checks just the added line end and placing line.
    EXPECT_EQ(press_pair(p, "按钮_封锁ip_生成6x", "按钮_封锁ip_生成7x"),
              address_rule + "\r\n" + router::place_tagged_rules("\"Blockade EXAMPLE.COM\""));
    // A blank comment would gather every rule without one: the rule is
    // tagged with a name of ours instead.
    p.set("block_port_comment", "");
    EXPECT_EQ(press_pair(p, "按钮_封锁_生成6x", "按钮_封锁_生成7x"),
              "/ip firewall filter add chain=forward protocol=tcp dst-port=21,80,110 action=drop comment=port-block\r\n" +
                  router::place_tagged_rules("port-block"));
}

TEST(PortIpBlockingPage, TodaysFamiliesFirstEntryAlsoDropsTheList) {
    PageFixture p("port_ip_blocking");
    // A list entry alone blocks nothing, so the script goes on with a rule that drops traffic to
    // the list and then places it. The list name serves as the rule's tag, quotes included.
    EXPECT_EQ(press_pair(p, "按钮_另类封ip_生成6x", "按钮_另类封ip_生成7x"),
              "/ip firewall address-list add address=58.60.13.38/32 list=\"velmoralmList\" "
              "comment=\"Blockade EXAMPLE.COM\"\r\n"
              "/ip firewall filter add chain=forward dst-address-list=\"velmoralmList\" action=drop "
              "comment=\"velmoralmList\"\r\n" +
                  router::place_tagged_rules("\"velmoralmList\""));
}

TEST(PortIpBlockingPage, TodaysFamiliesBatchUsesFullMenuWords) {
    PageFixture p("port_ip_blocking");
    // The empty middle line still produces an entry without an address, unlike a blank piece of
    // the exclusion list in the new families. The last CR LF adds no entry.
    p.set("batch_addresses", "1.1.1.1\r\n\r\n2.2.2.0/24 x\r\n");
    p.set("batch_list_name", "MyList");
    // The first press already puts the fixed list name back, so the second one starts from a
    // changed field. The texts agree because the typed name is ignored either way.
    EXPECT_EQ(press_pair(p, "按钮_另类封ip_批量生成6x", "按钮_另类封ip_批量生成7x"),
              "/ip firewall address-list add address=1.1.1.1 list=\"velmoralmList\" disabled=no\r\n"
              "/ip firewall address-list add address= list=\"velmoralmList\" disabled=no\r\n"
              "/ip firewall address-list add address=\"2.2.2.0/24 x\" list=\"velmoralmList\" disabled=no\r\n");
    EXPECT_EQ(p.state.raw("batch_list_name"), "velmoralmList");  // put back as by "生 成"

    p.state.set_checked("batch_use_list_name", true);
    p.set("batch_addresses", "3.3.3.3");
    // The name contains quotes of its own, which are escaped inside the pair that always surrounds
    // it.
    p.set("batch_list_name", "my \"list\"");
    p.press("按钮_另类封ip_批量生成7x");
    EXPECT_EQ(p.state.output(),
              "/ip firewall address-list add address=3.3.3.3 list=\"my \\\"list\\\"\" disabled=no\r\n");
}

TEST(PortIpBlockingPage, AwkwardValuesStayOneValueInEveryFamily) {
    struct Case {
        const char *key, *value, *button, *line;
    };
    // Each row changes one field and leaves the others at their defaults. A value inside fixed
    // quotes, such as the comment, is only escaped: a;b\c becomes a;b\\c. One outside them, such
    // as the port, also gains quotes.
    const Case cases[] = {
        {"block_port", "21 22", "按钮_封锁_生成2x",
         "/ip firewall filter add chain=output protocol=tcp port=\"21 22\" action=drop comment=\"Blockade FTP\""},
        {"block_port_comment", "a;b\\c", "按钮_封锁_生成3x",
         "/ip  firewall filter add chain=output protocol=tcp dst-port=21 action=drop comment=\"a;b\\\\c\""},
        {"block_protocol", "tcp;", "按钮_封锁_生成7x",
         "/ip firewall filter add chain=forward protocol=\"tcp;\" dst-port=21 action=drop comment=\"Blockade FTP\""},
        {"block_ip_mask", "32 ", "按钮_封锁ip_2x生成",  // trimmed: plain
         "/ip firewall filter add chain=forward dst-address=58.60.13.38/32 action=drop "
         "comment=\"Blockade EXAMPLE.COM\""},
        {"block_ip", "58.60.13.38 [x]", "按钮_封锁ip_生成7x",
         "/ip firewall filter add chain=forward dst-address=\"58.60.13.38 [x]/32\" action=drop "
         "comment=\"Blockade EXAMPLE.COM\""},
        {"list_name", "a$b", "按钮_另类封ip_3x生成",
         "/ ip firewall address-list add address=58.60.13.38/32 list=\"a\\$b\" comment=\"Blockade EXAMPLE.COM\""},
    };
    for (const Case& c : cases) {
        PageFixture p("port_ip_blocking");
        p.set(c.key, c.value);
        p.press(c.button);
        // 6.X and 7.X follow the rule with the line that places it.
        const auto lines = orvex::text::split(p.state.output(), "\r\n");
        EXPECT_EQ(lines[0], c.line) << c.button;
        // The count shows that no awkward value broke the script into more lines: one for the old
        // families, two for 7.X.
        EXPECT_EQ(lines.size(), std::string(c.button).ends_with("7x") ? 2u : 1u) << c.button;
    }
}

TEST(KeywordPage, UncheckedBoxBlocksForAllSources) {
    PageFixture p("keyword_blocking");
    // The source is filled in although the box is unchecked, to show that the box decides and not
    // the content of the field.
    p.set("keyword_src_ip", "should not appear");
    EXPECT_EQ(press_pair(p, "按钮_tcp_自定义脚本生成2x", "按钮_tcp_自定义脚本生成3x"),
              "/ ip firewall filter add chain=forward content=\"POCO\" action=drop "
              "comment=\"Blockade POCO\" disabled=no");
}

TEST(KeywordPage, CheckedBoxLimitsTheRuleToTheSourceNetwork) {
    PageFixture p("keyword_blocking");
    p.state.set_checked("keyword_limit_source", true);
    EXPECT_EQ(press_pair(p, "按钮_tcp_自定义脚本生成2x", "按钮_tcp_自定义脚本生成3x"),
              "/ ip firewall filter add chain=forward src-address=192.168.0.0/24 content=\"POCO\" "
              "action=drop comment=\"Blockade POCO\" disabled=no");
    // The typed values replace the default network and mask, with the outer blanks removed.
    p.set("keyword_src_ip", " 192.168.0.7 ");
    p.set("keyword_src_mask", "32");
    // Trimmed at the ends only: the two blanks between the words are part of what the rule looks
    // for and must survive.
    p.set("keyword", "  bad  word ");
    p.set("keyword_comment", "");
    p.press("按钮_tcp_自定义脚本生成3x");
    EXPECT_EQ(p.state.output(),
              "/ ip firewall filter add chain=forward src-address=192.168.0.7/32 content=\"bad  word\" "
              "action=drop comment=\"\" disabled=no");
}

// An empty keyword would match, and drop, every forwarded packet.
TEST(KeywordPage, AnEmptyKeywordWritesNoRuleAndSaysWhy) {
    for (const char* button : {"按钮_tcp_自定义脚本生成2x", "按钮_tcp_自定义脚本生成3x", "按钮_tcp_自定义脚本生成6x",
                               "按钮_tcp_自定义脚本生成7x"}) {
        PageFixture p("keyword_blocking");
        p.set("keyword", "  ");
        // The output must keep this text. Unlike an empty address batch, a refused keyword does
        // not clear what was generated before.
        p.state.write_output("before");
        p.press(button);
        EXPECT_EQ(p.state.output(), "before") << button;
        // Checked with an assertion that stops the test, because the first dialog is read next.
        ASSERT_EQ(p.dialogs.shown.size(), 1u) << button;
        EXPECT_EQ(p.dialogs.shown[0].text, "请填写要封锁的关键字或域名。");
    }
}

TEST(KeywordPage, TodaysFamiliesAlsoMatchTheTlsServerName) {
    PageFixture p("keyword_blocking");
    // An encrypted connection hides its content from the first rule but normally still names the
    // server when it starts, which the second rule matches. The asterisks accept the keyword
    // anywhere in that name. Both rules carry the same tag, so one line places them together.
    EXPECT_EQ(press_pair(p, "按钮_tcp_自定义脚本生成6x", "按钮_tcp_自定义脚本生成7x"),
              "/ip firewall filter add chain=forward content=\"POCO\" action=drop "
              "comment=\"Blockade POCO\" disabled=no\r\n"
              "/ip firewall filter add chain=forward protocol=tcp tls-host=\"*POCO*\" action=drop "
              "comment=\"Blockade POCO\" disabled=no\r\n" +
                  router::place_tagged_rules("\"Blockade POCO\""));
    // The source limit has to appear in both rules; if the second lacked it, the server name would
    // be blocked for every host.
    p.state.set_checked("keyword_limit_source", true);
    p.press("按钮_tcp_自定义脚本生成7x");
    EXPECT_EQ(p.state.output(),
              "/ip firewall filter add chain=forward src-address=192.168.0.0/24 content=\"POCO\" action=drop "
              "comment=\"Blockade POCO\" disabled=no\r\n"
              "/ip firewall filter add chain=forward src-address=192.168.0.0/24 protocol=tcp "
              "tls-host=\"*POCO*\" action=drop comment=\"Blockade POCO\" disabled=no\r\n" +
                  router::place_tagged_rules("\"Blockade POCO\""));
}

TEST(KeywordPage, AwkwardKeywordStaysInsideItsQuotes) {
    PageFixture p("keyword_blocking");
    p.state.set_checked("keyword_limit_source", true);
    p.set("keyword", "a\"b; $c");
    // The blank in the mask forces quotes around the joined network and mask.
    p.set("keyword_src_mask", "24 x");
    p.press("按钮_tcp_自定义脚本生成2x");
    // The comment has a field of its own, so it keeps the default word although the keyword
    // changed.
    EXPECT_EQ(p.state.output(),
              "/ ip firewall filter add chain=forward src-address=\"192.168.0.0/24 x\" content=\"a\\\"b; \\$c\" "
              "action=drop comment=\"Blockade POCO\" disabled=no");
    p.press("按钮_tcp_自定义脚本生成7x");
    // The asterisks are added around the escaped keyword but inside the quotes, so they act as
    // wildcards while the typed characters stay literal text.
    EXPECT_NE(p.state.output().find(" protocol=tcp tls-host=\"*a\\\"b; \\$c*\" action=drop "), std::string::npos)
        << p.state.output();
}
