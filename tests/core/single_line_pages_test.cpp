#include <gtest/gtest.h>

#include "support/recording.h"

using orvex::test::PageFixture;

TEST(StaticIpPage, DefaultsGiveSixLinesWithoutFinalBreak) {
    PageFixture p(4);
    p.press("按钮_安装_生成2x");
    EXPECT_EQ(p.state.output(),
              "/ip address add address=192.168.0.254/255.255.255.0 interface=ether2\r\n"
              "/ip address add address=202.96.134.134/255.255.255.248 interface=ether1\r\n"
              "/ip route add gateway=202.96.134.133\r\n"
              "/ip firewall nat add chain=srcnat action=masquerade src-address=192.168.0.0/255.255.255.0\r\n"
              "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143\r\n"
              "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440");
    const std::string first = p.state.output();
    p.press("按钮_安装_生成3x");
    EXPECT_EQ(p.state.output(), first);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(StaticIpPage, FieldsAreTrimmedAndAValueWithATabIsQuoted) {
    PageFixture p(4);
    p.state.write_output("notice text the user typed over");
    p.set("lan_mask", " \u300024\u3000 ");
    p.set("wan_gateway", "   ");
    p.set("lan_interface", "\tether5");
    p.press("按钮_安装_生成2x");
    const std::string& out = p.state.output();
    EXPECT_EQ(out.substr(0, out.find("\r\n")), "/ip address add address=192.168.0.254/24 interface=\"\\tether5\"");
    EXPECT_NE(out.find("\r\n/ip route add gateway=\r\n"), std::string::npos);
    EXPECT_NE(out.find("src-address=192.168.0.0/24\r\n"), std::string::npos);
    EXPECT_EQ(out.find("notice"), std::string::npos);
}

TEST(PppoeClientPage, DefaultsEndWithCrlfAndPasswordKeepsItsBlanks) {
    PageFixture p(5);
    p.press("按钮_pppoe_2x生成");
    EXPECT_EQ(p.state.output(),
              "/ip address add address=192.168.0.254/255.255.255.0 interface=ether2 comment=lan\r\n"
              "/interface pppoe-client add name=pppoe-out1 interface=ether1 user=user@isp password=24682468 add-default-route=yes disabled=no\r\n"
              "/ip firewall nat add chain=srcnat action=masquerade src-address=192.168.0.0/255.255.255.0\r\n"
              "/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143\r\n"
              "/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440\r\n");
    p.set("password", "secret ");
    p.set("account", "me@isp ");
    p.press("按钮_pppoe_3x生成");
    EXPECT_NE(p.state.output().find("user=me@isp password=\"secret \" add-default-route=yes"), std::string::npos);
}
