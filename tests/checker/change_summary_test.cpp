// What a script changes, as the lines shown beside the output box: scripts
// in, summary lines out.
#include <gtest/gtest.h>

#include "checker/change_summary.h"

namespace {

using orvex::checker::change_summary;
using Lines = std::vector<std::string>;

struct Case {
    const char* what;
    const char* script;
    Lines summary;
};

const Case cases[] = {
    {"nothing changes", "# a comment\r\n/ip firewall filter print\r\n:put \"hello\"\r\n", {}},
    {"rules placed on top and FastTrack adjusted",
     "/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether1 action=drop comment=dns-wan-drop\r\n"
     "/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether1 action=drop comment=dns-wan-drop\r\n"
     ":if ([:len [/ip firewall filter find dynamic=no]] > 2) do={/ip firewall filter move "
     "[/ip firewall filter find comment=dns-wan-drop] destination=[:pick [/ip firewall filter find dynamic=no] 0]}\r\n"
     "/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark\r\n",
     {"防火墙过滤: 新增 2 条并置顶; 修改 1 条 (fasttrack)"}},
    {"the current menu carries over, menus keep their first order",
     "/ip route\r\nadd gateway=1.1.1.1 routing-mark=1\r\nadd gateway=2.2.2.2 routing-mark=2\r\n"
     "/interface pppoe-client add name=pppoe-out1 interface=ether2 user=a password=b\r\n"
     "/interface pppoe-client add name=pppoe-out2 interface=ether3 user=c password=d\r\n"
     "/ip route add gateway=3.3.3.3\r\n/ip/dns/set servers=1.1.1.1\r\n",
     {"路由: 新增 3 条", "PPPoE 客户端: 新增 2 个", "DNS: 修改设置"}},
    {"a menu without a Chinese name shows its path; disable and enable name their item",
     "/interface ethernet set ether1 name=wan\r\n/tool mac-server set allowed-interface-list=none\r\n"
     "/ip service disable telnet\r\n/ip service enable [find name=winbox]\r\n",
     {"以太网接口: 修改 1 个 (ether1)", "/tool mac-server: 修改设置", "IP服务: 禁用 1 个 (telnet); 启用 1 个 (winbox)"}},
    {"removals warn, per menu, with their lines",
     "/ip firewall nat remove [find comment=line1]\r\n/ip firewall nat add chain=srcnat action=masquerade\r\n"
     "/ip firewall nat remove [find comment=line2]\r\n/ppp secret remove [find]\r\n",
     {"警告: 第 1、3 行删除防火墙NAT中已有的条目 (remove)", "警告: 第 4 行删除PPP 帐号中已有的条目 (remove)",
      "防火墙NAT: 新增 1 条; 删除 2 处 (line1, line2)", "PPP 帐号: 删除 1 处 (查找到的条目)"}},
    {"reset, reboot and shutdown warn; a scheduled reboot in a quoted event does not",
     "/system scheduler add name=reboot on-event=\"/system reboot\" start-time=04:00:00 interval=1d\r\n"
     "/system reset-configuration no-defaults=yes skip-backup=yes\r\n/system reboot\r\n/system shutdown\r\n",
     {"警告: 第 2 行清空路由器的全部配置 (reset-configuration)", "警告: 第 3 行重启路由器 (reboot)",
      "警告: 第 4 行关闭路由器 (shutdown)", "计划任务: 新增 1 个"}},
    {"a loop's block is read in the menu it runs in, line numbers go on inside it",
     "/queue simple\r\n:foreach i in=[find] do={\r\n  remove $i\r\n}\r\nadd name=q1 target=10.0.0.1\r\n",
     {"警告: 第 3 行删除简单队列中已有的条目 (remove)", "简单队列: 新增 1 条; 删除 1 处"}},
    {"some of the added rules placed on top",
     "/ip firewall mangle add chain=prerouting action=accept place-before=0\r\n"
     "/ip firewall mangle add chain=prerouting action=mark-connection\r\n",
     {"防火墙标记(mangle): 新增 2 条 (1 条置顶)"}},
};

class ChangeSummary : public testing::TestWithParam<Case> {};

TEST_P(ChangeSummary, LinesOfTheScript) { EXPECT_EQ(change_summary(GetParam().script), GetParam().summary); }

INSTANTIATE_TEST_SUITE_P(Scripts, ChangeSummary, testing::ValuesIn(cases), [](const auto& info) {
    return "case" + std::to_string(info.index);
});

// Whatever is typed into the box, the summary reads it without failing.
TEST(ChangeSummaryOfBrokenText, OpenQuotesAndBracketsStillSummarise) {
    EXPECT_EQ(change_summary("/ip route add gateway=\"1.1.1.1\r\n"), (Lines{"路由: 新增 1 条"}));
    EXPECT_EQ(change_summary("/ip firewall filter remove [find comment=x\r\n").size(), 2u);
    EXPECT_TRUE(change_summary("").empty());
    EXPECT_TRUE(change_summary("/\r\n..\r\n/ /\r\n").empty());
}

}  // namespace
