// Pages 6 to 9: scripts built from a line list, driven through the entry
// fields and buttons as a person would.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

#include "program_facts.h"
#include "support/recording.h"
#include "text/text.h"

namespace {

using orvex::test::PageFixture;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Rows = std::vector<std::vector<std::string>>;

// Every line followed by CR LF, as the install scripts end.
std::string lines(std::initializer_list<std::string_view> l) {
    std::string s;
    for (auto line : l) (s += line) += "\r\n";
    return s;
}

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
    static const std::vector<Fields> statics{
        {},
        {{"wan_ip", "61.1.1.10"}, {"wan_mask", "255.255.255.252"}, {"wan_gateway", "61.1.1.9"},
         {"wan_interface", "ether3"}, {"split_range", "192.168.0.101-192.168.0.200"}},
        {{"wan_ip", "61.2.2.20"}, {"wan_mask", "29"}, {"wan_gateway", "61.2.2.17"},
         {"wan_interface", "ether4"}, {"split_range", "192.168.0.201-192.168.0.253"}},
    };
    static const std::vector<Fields> pppoes{
        {{"password", "kettle-marsh-204"}},
        {{"account", "b2@isp"}, {"password", "pa ss\"2"}, {"wan_interface", "ether3"},
         {"split_range", "192.168.0.21-192.168.0.40"}},
        {{"account", "c3@isp"}, {"password", "p3"}, {"wan_interface", "ether4"},
         {"split_range", "192.168.0.41-192.168.0.60"}},
    };
    return !dials_pppoe(k) ? statics : pppoes;
}

struct LinePage : PageFixture {
    const Kit& kit;
    explicit LinePage(const Kit& k) : PageFixture(k.id), kit(k) {}

    void add(const Fields& fields) {
        for (const auto& [key, value] : fields)
            if (page.find(key) >= 0) set(key, value);
        press(kit.add);
    }
    void add_lines(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) add(lines_of(kit)[i]);
    }
    // A click on a row: the selection moves, then the list's current-row event runs.
    void select(int row) {
        state.at(kit.list).selected = row;
        press(kit.list);
    }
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
    const std::string expected = lines({
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=\"1\"",
        "/ip route add gateway=202.96.134.134 routing-mark=1 comment=\"1\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=1,1,0 action=mark-connection new-connection-mark=1 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=1 action=mark-routing new-routing-mark=1 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=1 action=src-nat to-addresses=202.96.134.133 to-ports=0-65535 comment=\"1\" disabled=no",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=\"2\"",
        "/ip route add gateway=61.1.1.9 routing-mark=2 comment=\"2\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=1,1,1 action=mark-connection new-connection-mark=2 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=2 action=mark-routing new-routing-mark=2 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=2 action=src-nat to-addresses=61.1.1.10 to-ports=0-65535 comment=\"2\" disabled=no",
    });
    EXPECT_EQ(p.state.output(), expected);
    p.press(balance.generate);
    EXPECT_EQ(p.state.output(), expected);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(StaticBalancePage, ThreeLinesTakeTheHeaderFieldsTrimmed) {
    LinePage p(balance);
    p.add_lines(3);
    p.set("lan_interface", " ether5\u3000");
    p.set("lan_ip", "10.0.0.1");
    p.set("lan_mask", "24");
    p.set("primary_dns", "8.8.8.8");
    p.set("secondary_dns", "");
    p.set("tcp_mss", " 1400 ");
    p.press(balance.generate);
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=10.0.0.1/24 interface=ether5 comment=lan",
        "/ip dns set primary-dns=8.8.8.8 secondary-dns= allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1400",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=\"1\"",
        "/ip route add gateway=202.96.134.134 routing-mark=1 comment=\"1\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-state=new nth=2,1,0 action=mark-connection new-connection-mark=1 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-mark=1 action=mark-routing new-routing-mark=1 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=1 action=src-nat to-addresses=202.96.134.133 to-ports=0-65535 comment=\"1\" disabled=no",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=\"2\"",
        "/ip route add gateway=61.1.1.9 routing-mark=2 comment=\"2\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-state=new nth=2,1,1 action=mark-connection new-connection-mark=2 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-mark=2 action=mark-routing new-routing-mark=2 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=2 action=src-nat to-addresses=61.1.1.10 to-ports=0-65535 comment=\"2\" disabled=no",
        "/ip address add address=61.2.2.20/29 interface=ether4 comment=\"3\"",
        "/ip route add gateway=61.2.2.17 routing-mark=3 comment=\"3\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-state=new nth=2,1,2 action=mark-connection new-connection-mark=3 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-mark=3 action=mark-routing new-routing-mark=3 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=3 action=src-nat to-addresses=61.2.2.20 to-ports=0-65535 comment=\"3\" disabled=no",
    }));
}

TEST(StaticBalancePage, TenThousandLinesAreNumberedToTheEnd) {
    LinePage p(balance);
    auto& rows = p.rows();
    for (int i = 1; i <= 10000; ++i) rows.push_back({"ip" + std::to_string(i), "m", "g", "e"});
    p.press(balance.generate);
    const std::string& out = p.state.output();
    EXPECT_EQ(orvex::text::split(out, "\r\n").size(), 3u + 5u * 10000u);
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
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes",
        "/ip firewall nat add action=masquerade chain=srcnat src-address=192.168.0.0/255.255.255.0",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=\"1\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.1-192.168.0.100 action=mark-routing new-routing-mark=1 comment=1",
        "/ip route add gateway=202.96.134.134 routing-mark=1 comment=1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=\"2\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.101-192.168.0.200 action=mark-routing new-routing-mark=2 comment=2",
        "/ip route add gateway=61.1.1.9 routing-mark=2 comment=2",
    }));
}

TEST(StaticSplitPage, ThreeLinesShareOneMaskForAddressAndMasquerade) {
    LinePage p(split);
    p.add_lines(3);
    p.set("lan_mask", " 24 ");
    p.set("lan_network", "10.1.0.0");
    p.set("lan_interface", "bridge1");
    p.press(split.generate);
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=192.168.0.254/24 interface=bridge1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes",
        "/ip firewall nat add action=masquerade chain=srcnat src-address=10.1.0.0/24",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=\"1\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.1-192.168.0.100 action=mark-routing new-routing-mark=1 comment=1",
        "/ip route add gateway=202.96.134.134 routing-mark=1 comment=1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=\"2\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.101-192.168.0.200 action=mark-routing new-routing-mark=2 comment=2",
        "/ip route add gateway=61.1.1.9 routing-mark=2 comment=2",
        "/ip address add address=61.2.2.20/29 interface=ether4 comment=\"3\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.201-192.168.0.253 action=mark-routing new-routing-mark=3 comment=3",
        "/ip route add gateway=61.2.2.17 routing-mark=3 comment=3",
    }));
}

// ---- page 8 ---------------------------------------------------------------

TEST(PppoeBalancePage, TwoLinesWithDefaults) {
    LinePage p(pppoe_balance);
    p.add_lines(2);
    p.press(pppoe_balance.generate);
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440",
        "/interface pppoe-client add name=\"pppoe-out1\" interface=ether2 user=\"user@isp\" password=\"kettle-marsh-204\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out1",
        "/ip address add address=58.58.58.1/32 interface=pppoe-out1 comment=\"1\"",
        "/ip route add gateway=58.58.58.1 routing-mark=1 comment=\"1\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=1,1,0 action=mark-connection new-connection-mark=1 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=1 action=mark-routing new-routing-mark=1 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=1 action=src-nat to-addresses=58.58.58.1 to-ports=0-65535 comment=\"1\" disabled=no",
        "/interface pppoe-client add name=\"pppoe-out2\" interface=ether3 user=\"b2@isp\" password=\"pa ss\\\"2\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out2",
        "/ip address add address=58.58.58.2/32 interface=pppoe-out2 comment=\"2\"",
        "/ip route add gateway=58.58.58.2 routing-mark=2 comment=\"2\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=1,1,1 action=mark-connection new-connection-mark=2 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=2 action=mark-routing new-routing-mark=2 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=2 action=src-nat to-addresses=58.58.58.2 to-ports=0-65535 comment=\"2\" disabled=no",
    }));
}

TEST(PppoeBalancePage, ThreeLines) {
    LinePage p(pppoe_balance);
    p.add_lines(3);
    p.set("tcp_mss", "1452");
    p.press(pppoe_balance.generate);
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1452",
        "/interface pppoe-client add name=\"pppoe-out1\" interface=ether2 user=\"user@isp\" password=\"kettle-marsh-204\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out1",
        "/ip address add address=58.58.58.1/32 interface=pppoe-out1 comment=\"1\"",
        "/ip route add gateway=58.58.58.1 routing-mark=1 comment=\"1\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=2,1,0 action=mark-connection new-connection-mark=1 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=1 action=mark-routing new-routing-mark=1 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=1 action=src-nat to-addresses=58.58.58.1 to-ports=0-65535 comment=\"1\" disabled=no",
        "/interface pppoe-client add name=\"pppoe-out2\" interface=ether3 user=\"b2@isp\" password=\"pa ss\\\"2\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out2",
        "/ip address add address=58.58.58.2/32 interface=pppoe-out2 comment=\"2\"",
        "/ip route add gateway=58.58.58.2 routing-mark=2 comment=\"2\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=2,1,1 action=mark-connection new-connection-mark=2 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=2 action=mark-routing new-routing-mark=2 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=2 action=src-nat to-addresses=58.58.58.2 to-ports=0-65535 comment=\"2\" disabled=no",
        "/interface pppoe-client add name=\"pppoe-out3\" interface=ether4 user=\"c3@isp\" password=\"p3\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out3",
        "/ip address add address=58.58.58.3/32 interface=pppoe-out3 comment=\"3\"",
        "/ip route add gateway=58.58.58.3 routing-mark=3 comment=\"3\"",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new nth=2,1,2 action=mark-connection new-connection-mark=3 passthrough=yes disabled=no",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=3 action=mark-routing new-routing-mark=3 passthrough=no disabled=no",
        "/ip firewall nat add chain=srcnat connection-mark=3 action=src-nat to-addresses=58.58.58.3 to-ports=0-65535 comment=\"3\" disabled=no",
    }));
}

// ---- page 9 ---------------------------------------------------------------

TEST(PppoeSplitPage, TwoLinesWithDefaults) {
    LinePage p(pppoe_split);
    p.add_lines(2);
    // The range sits in the third column, the interface in the fourth.
    EXPECT_EQ(p.rows()[0],
              (std::vector<std::string>{"user@isp", "kettle-marsh-204", "192.168.0.1-192.168.0.20", "ether2"}));
    p.press(pppoe_split.generate);
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes",
        "/ip firewall nat add action=masquerade chain=srcnat src-address=192.168.0.0/255.255.255.0",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440",
        "/interface pppoe-client add name=\"pppoe-out1\" interface=ether2 user=\"user@isp\" password=\"kettle-marsh-204\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out1",
        "/ip address add address=58.58.58.1/32 interface=pppoe-out1 comment=\"adsl1\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.1-192.168.0.20 action=mark-routing new-routing-mark=adsl1 comment=adsl1",
        "/ip route add gateway=58.58.58.1 routing-mark=adsl1 comment=adsl1",
        "/interface pppoe-client add name=\"pppoe-out2\" interface=ether3 user=\"b2@isp\" password=\"pa ss\\\"2\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out2",
        "/ip address add address=58.58.58.2/32 interface=pppoe-out2 comment=\"adsl2\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.21-192.168.0.40 action=mark-routing new-routing-mark=adsl2 comment=adsl2",
        "/ip route add gateway=58.58.58.2 routing-mark=adsl2 comment=adsl2",
    }));
}

TEST(PppoeSplitPage, ThreeLines) {
    LinePage p(pppoe_split);
    p.add_lines(3);
    p.set("lan_network", "172.16.0.0");
    p.set("secondary_dns", "\u3000");
    p.press(pppoe_split.generate);
    EXPECT_EQ(p.state.output(), lines({
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set primary-dns=202.96.128.86 secondary-dns= allow-remote-requests=yes",
        "/ip firewall nat add action=masquerade chain=srcnat src-address=172.16.0.0/255.255.255.0",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440",
        "/interface pppoe-client add name=\"pppoe-out1\" interface=ether2 user=\"user@isp\" password=\"kettle-marsh-204\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out1",
        "/ip address add address=58.58.58.1/32 interface=pppoe-out1 comment=\"adsl1\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.1-192.168.0.20 action=mark-routing new-routing-mark=adsl1 comment=adsl1",
        "/ip route add gateway=58.58.58.1 routing-mark=adsl1 comment=adsl1",
        "/interface pppoe-client add name=\"pppoe-out2\" interface=ether3 user=\"b2@isp\" password=\"pa ss\\\"2\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out2",
        "/ip address add address=58.58.58.2/32 interface=pppoe-out2 comment=\"adsl2\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.21-192.168.0.40 action=mark-routing new-routing-mark=adsl2 comment=adsl2",
        "/ip route add gateway=58.58.58.2 routing-mark=adsl2 comment=adsl2",
        "/interface pppoe-client add name=\"pppoe-out3\" interface=ether4 user=\"c3@isp\" password=\"p3\" add-default-route=no disabled=no",
        "/interface pppoe-client enable pppoe-out3",
        "/ip address add address=58.58.58.3/32 interface=pppoe-out3 comment=\"adsl3\"",
        "/ip firewall mangle add chain=prerouting src-address=192.168.0.41-192.168.0.60 action=mark-routing new-routing-mark=adsl3 comment=adsl3",
        "/ip route add gateway=58.58.58.3 routing-mark=adsl3 comment=adsl3",
    }));
}

// ---- what the four pages share --------------------------------------------

class EveryPage : public testing::TestWithParam<Kit> {};

INSTANTIATE_TEST_SUITE_P(MultiLine, EveryPage, testing::Values(balance, split, pppoe_balance, pppoe_split),
                         [](const auto& info) { return info.param.id; });

TEST_P(EveryPage, FewerThanTwoLinesAreRefusedAndTheOutputStays) {
    const Kit& k = GetParam();
    LinePage p(k);
    p.state.write_output("start-up notice");
    p.press(k.generate);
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
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& variant : {upper, "  " + key + " ", "\u3000" + key}) {
        SCOPED_TRACE(variant);
        p.dialogs.shown.clear();
        p.set(k.key, variant);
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
    EXPECT_EQ(p.dialogs.shown[0].style & 0xF, orvex::style::yes_no);
    p.dialogs.answers = {orvex::answer::yes};
    p.press(k.modify);
    EXPECT_EQ(p.rows()[0], before[0]);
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
    p.select(1);
    for (const auto& [key, value] : lines_of(k)[1])
        if (p.page.find(key) >= 0) {
            EXPECT_EQ(p.state.raw(key), value) << key;
        }
    const Rows before = p.rows();
    p.press(k.modify);  // rewrites the row with its own values
    EXPECT_EQ(p.rows(), before);
    if (dials_pppoe(k)) return;  // the PPPoE pages have no gateway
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
    std::string script;
};

void PrintTo(const Current& c, std::ostream* os) { *os << c.button << " with " << c.count << " lines"; }

const Current current_scripts[] = {
    {&balance, "按钮_多线固定IP负载均衡_生成6x", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
    })},
    {&balance, "按钮_多线固定IP负载均衡_生成6x", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip address add address=61.2.2.20/29 interface=ether4 comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.2.2.16/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether4 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/2 action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 routing-mark=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 routing-mark=line3 distance=1 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line3 distance=2 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 distance=3 check-gateway=ping comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether4 action=src-nat to-addresses=61.2.2.20 comment=line3",
    })},
    {&balance, "按钮_多线固定IP负载均衡_生成7x", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
    })},
    {&balance, "按钮_多线固定IP负载均衡_生成7x", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/routing table add name=line3 fib",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip address add address=61.2.2.20/29 interface=ether4 comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.2.2.16/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether4 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/2 action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17@main routing-table=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17@main routing-table=line3 distance=1 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line3 distance=2 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 distance=3 check-gateway=ping comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether4 action=src-nat to-addresses=61.2.2.20 comment=line3",
    })},
    {&split, "按钮_分流_6x生成", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.100 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.101-192.168.0.200 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
    })},
    {&split, "按钮_分流_6x生成", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip address add address=61.2.2.20/29 interface=ether4 comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.2.2.16/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether4 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.100 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.101-192.168.0.200 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.201-192.168.0.253 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 routing-mark=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 routing-mark=line3 distance=1 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line3 distance=2 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 distance=3 check-gateway=ping comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether4 action=src-nat to-addresses=61.2.2.20 comment=line3",
    })},
    {&split, "按钮_分流_7x生成", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.100 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.101-192.168.0.200 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
    })},
    {&split, "按钮_分流_7x生成", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/routing table add name=line3 fib",
        "/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1",
        "/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2",
        "/ip address add address=61.2.2.20/29 interface=ether4 comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.2.2.16/29 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether4 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.100 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.101-192.168.0.200 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.201-192.168.0.253 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line1 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line1 distance=2 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9@main routing-table=line2 distance=1 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17@main routing-table=line2 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17@main routing-table=line3 distance=1 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134@main routing-table=line3 distance=2 check-gateway=ping comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 distance=3 check-gateway=ping comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=ether4 action=src-nat to-addresses=61.2.2.20 comment=line3",
    })},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_6x生成", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
    })},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_6x生成", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/interface pppoe-client add name=pppoe-out3 interface=ether4 user=c3@isp password=p3 add-default-route=no disabled=no comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/2 action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-mark=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-mark=line3 distance=1 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line3 distance=2 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 distance=3 comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out3 action=masquerade comment=line3",
    })},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_7x生成", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:2/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
    })},
    {&pppoe_balance, "按钮__pppoe多线负载均衡_7x生成", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/routing table add name=line3 fib",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/interface pppoe-client add name=pppoe-out3 interface=ether4 user=c3@isp password=p3 add-default-route=no disabled=no comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/2 action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-table=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-table=line3 distance=1 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line3 distance=2 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 distance=3 comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out3 action=masquerade comment=line3",
    })},
    {&pppoe_split, "按钮_多线分流PPPOE_6x生成", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.20 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.21-192.168.0.40 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
    })},
    {&pppoe_split, "按钮_多线分流PPPOE_6x生成", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/interface pppoe-client add name=pppoe-out3 interface=ether4 user=c3@isp password=p3 add-default-route=no disabled=no comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.20 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.21-192.168.0.40 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.41-192.168.0.60 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-mark=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-mark=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-mark=line3 distance=1 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-mark=line3 distance=2 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 distance=3 comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out3 action=masquerade comment=line3",
    })},
    {&pppoe_split, "按钮_多线分流PPPOE_7x生成", 2, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.20 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.21-192.168.0.40 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
    })},
    {&pppoe_split, "按钮_多线分流PPPOE_7x生成", 3, lines({
        "# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark",
        "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark",
        "/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan",
        "/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes",
        "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440",
        "/routing table add name=line1 fib",
        "/routing table add name=line2 fib",
        "/routing table add name=line3 fib",
        "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1",
        "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password=\"pa ss\\\"2\" add-default-route=no disabled=no comment=line2",
        "/interface pppoe-client add name=pppoe-out3 interface=ether4 user=c3@isp password=p3 add-default-route=no disabled=no comment=line3",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop",
        ":if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=pppoe-out3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.1-192.168.0.20 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.21-192.168.0.40 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 src-address=192.168.0.41-192.168.0.60 connection-state=new connection-mark=no-mark dst-address-type=!local action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1",
        "/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2",
        "/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line1 distance=2 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line2 distance=1 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-table=line2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-table=line3 distance=1 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line3 distance=2 comment=line3",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2",
        "/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 distance=3 comment=line3",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2",
        "/ip firewall nat add chain=srcnat out-interface=pppoe-out3 action=masquerade comment=line3",
    })},
};

class CurrentScript : public testing::TestWithParam<Current> {};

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
    EXPECT_EQ(p.state.output(), c.script);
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
            const std::string name = line.substr(declaration.size(), line.find(' ', declaration.size()) -
                                                                         declaration.size());
            EXPECT_TRUE(line.ends_with(" fib")) << line;
            EXPECT_FALSE(used.count(name)) << name << " declared after its use";
            declared.insert(name);
            continue;
        }
        for (const std::string key : {" routing-table=", " new-routing-mark=", " routing-mark="}) {
            const auto at = line.find(key);
            if (at == std::string::npos) continue;
            const auto start = at + key.size();
            const std::string name = line.substr(start, line.find(' ', start) - start);
            used.insert(name);
            if (v7) {
                EXPECT_TRUE(declared.count(name)) << "used before its declaration: " << line;
            }
            EXPECT_NE(key, v7 ? " routing-mark=" : " routing-table=") << line;
        }
    }
    std::set<std::string> names;
    for (std::size_t k = 1; k <= c.count; ++k) names.insert("line" + std::to_string(k));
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
    EXPECT_EQ(got.size(), orvex::text::split(c.script, "\r\n").size());
    EXPECT_NE(p.state.output().find(" new-mss=\"1440 1\"\r\n"), std::string::npos);
    EXPECT_NE(p.state.output().find(" interface=\"lan port;/system reset\" comment=lan\r\n"), std::string::npos);
    const std::string first = !dials_pppoe(*c.kit) ? "address=\"202.96.134.133 ;x/255.255.255.248\""
                                                : "user=\"user@isp ;x\"";
    EXPECT_NE(p.state.output().find(first), std::string::npos);
    for (const std::string& line : got) {
        if (line.empty() || line[0] == '#') continue;
        // A command, or the move that places the script's filter rules.
        EXPECT_TRUE(line[0] == '/' || line.starts_with(":if ([:len [/ip firewall filter find ")) << line;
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
