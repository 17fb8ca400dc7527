// orvex-cli driving the line-list pages: rows by --row or by the entry
// fields and the add button, --select for the current-row event and delete.
#include <gtest/gtest.h>

#include "support/cli_run.h"


#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Result = orvex::test::CliResult;
using orvex::test::run_cli;

namespace {

Result cli(const std::vector<std::string>& args) { return run_cli(args); }

}  // namespace

TEST(MultiLineCli, RowsGoInByColumnOrder) {
    const Result r = cli({"run", "multi_line_pppoe_split", "--row", R"(["a@isp","pa","10.0.0.1-10.0.0.9","ether7"])",
                          "--row", R"(["b@isp","pb","10.0.0.10-10.0.0.20","ether8"])",
                          "--press", "按钮_多线分流PPPOE_2x生成"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\r\n/interface pppoe-client add name=\"pppoe-out2\" interface=ether8 user=\"b@isp\" "
                         "password=\"pb\" add-default-route=no disabled=no\r\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("\r\n/ip firewall mangle add chain=prerouting src-address=10.0.0.10-10.0.0.20 "
                         "action=mark-routing new-routing-mark=adsl2 comment=adsl2\r\n"),
              std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");
}

TEST(MultiLineCli, EntryFieldsSelectModifyAndDelete) {
    // Add two lines, click the second (fills the fields), change its gateway,
    // modify; then delete the first, so the second becomes line 1.
    const Result r = cli({"run", "multi_line_static_balance", "--press", "按钮_多线固定IP负载均衡_添加帐号",
                          "--set", "wan_ip=61.1.1.10", "--set", "wan_gateway=61.1.1.9", "--set", "wan_interface=ether3",
                          "--press", "按钮_多线固定IP负载均衡_添加帐号",
                          "--set", "wan_ip=1.2.3.4", "--set", "wan_gateway=x",
                          "--select", "2", "--set", "wan_gateway=61.1.1.1",
                          "--press", "按钮_多线固定IP负载均衡_修改帐号",
                          "--row", R"(["61.3.3.3","29","61.3.3.1","ether4",""])",
                          "--select", "1", "--press", "按钮_多线固定IP负载均衡_删除帐号",
                          "--press", "按钮_多线固定IP负载均衡_生成2x"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("comment=lan\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("\r\n/ip address add address=61.1.1.10/255.255.255.248 interface=ether3 comment=\"1\"\r\n"
                         "/ip route add gateway=61.1.1.1 routing-mark=1 comment=\"1\"\r\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(" nth=1,1,1 action=mark-connection new-connection-mark=2 "), std::string::npos);
    EXPECT_EQ(r.out.find("202.96.134.133"), std::string::npos);
}

TEST(MultiLineCli, RefusalsExitThreeAndNameTheirBox) {
    const Result one = cli({"run", "multi_line_pppoe_balance", "--row", R"(["a","b","c",""])", "--press", "按钮__pppoe多线负载均衡_2x生成"});
    EXPECT_EQ(one.status, 3);
    EXPECT_EQ(one.out, "");
    EXPECT_EQ(one.err, "[错误] 您只添加了一个帐号,至少添加两个以上帐号!\n如果是单线,请选择安装单PPPoE脚本\n");

    const Result dup = cli({"run", "multi_line_static_split", "--press", "按钮_分流_添加帐号", "--set", "wan_ip= 202.96.134.133 ",
                            "--press", "按钮_分流_添加帐号", "--press", "按钮_分流_2x生成"});
    EXPECT_EQ(dup.status, 3);
    EXPECT_EQ(dup.err.substr(0, dup.err.find('\n')), "[重复记录!] 不能重复添加IP地址！");
}

TEST(MultiLineCli, RefreshScriptFollowsTheNumberOfLines) {
    const Result two = cli({"run", "multi_line_pppoe_balance", "--press", "按钮__pppoe多线负载均衡_动态刷新网关2X"});
    EXPECT_EQ(two.status, 0);
    const std::string head = ":local assign-address\r\n:local new-address\r\n:local status\r\n:local x\r\n";
    EXPECT_EQ(two.out.substr(0, head.size()), head);
    EXPECT_NE(two.out.find("\r\n:set x 2\r\n"), std::string::npos);
    const std::string tail = "       } \r\n   }\r\n}";
    EXPECT_EQ(two.out.substr(two.out.size() - tail.size()), tail);

    const Result three = cli({"run", "multi_line_pppoe_split", "--row", R"(["a","","",""])", "--row", R"(["b","","",""])",
                              "--row", R"(["c","","",""])", "--press", "按钮_多线分流PPPOE_2x动态刷新网关"});
    EXPECT_NE(three.out.find("\r\n:set x 3\r\n"), std::string::npos);
    EXPECT_EQ(three.out.substr(three.out.size() - 7), "}\r\n}\r\n}");
}

TEST(MultiLineCli, TodaysScriptsTakeTheRowsInColumnOrder) {
    const Result r = cli({"run", "multi_line_pppoe_split", "--row", R"(["a@isp","pa","10.0.0.1-10.0.0.9","ether7"])",
                          "--row", R"(["b@isp","pb","10.0.0.10-10.0.0.20","ether8"])",
                          "--press", "按钮_多线分流PPPOE_7x生成"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\r\n/routing table add name=line1 fib\r\n/routing table add name=line2 fib\r\n"
                         "/interface pppoe-client add name=pppoe-out1 interface=ether7 user=a@isp password=pa "
                         "add-default-route=no disabled=no comment=line1\r\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("\r\n/ip firewall mangle add chain=prerouting in-interface=ether1 "
                         "src-address=10.0.0.10-10.0.0.20 connection-state=new connection-mark=no-mark "
                         "dst-address-type=!local action=mark-connection new-connection-mark=line2 passthrough=yes "
                         "comment=line2\r\n"),
              std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");
}

TEST(MultiLineCli, TodaysRefreshButtonsOnlySayWhy) {
    const Result r = cli({"run", "multi_line_pppoe_balance", "--press", "按钮__pppoe多线负载均衡_动态刷新网关7x"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "[信息：] 6.X和7.X系列脚本以拨号接口(pppoe-out1、pppoe-out2……)作为各线路的网关,"
                     "线路地址变化时路由自动跟随,不需要动态刷新网关脚本!\n");
}

TEST(MultiLineCli, RowsFileGivesWhatRowsOnTheCommandLineGive) {
    const std::string first = R"(["61.1.1.10","255.255.255.248","61.1.1.9","ether3",""])";
    const std::string second = R"(["61.2.2.10","29","61.2.2.9","ether4",""])";
    const std::string press = "按钮_多线固定IP负载均衡_生成2x";
    const Result by_args = cli({"run", "multi_line_static_balance", "--row", first, "--row", second, "--press", press});
    ASSERT_EQ(by_args.status, 0) << by_args.err;
    // CR LF and LF lines, blank lines between, no break after the last.
    const std::string file = orvex::test::write_temp_file("rows", first + "\r\n\r\n  \n" + second);
    const Result by_file = cli({"run", "multi_line_static_balance", "--rows-file", file, "--press", press});
    EXPECT_EQ(by_file.status, 0);
    EXPECT_EQ(by_file.err, "");
    EXPECT_EQ(by_file.out, by_args.out);
    std::remove(file.c_str());
}

TEST(MultiLineCli, RowsFileNamesTheLineOfABadRow) {
    const std::string file = orvex::test::write_temp_file(
        "rows", "[\"61.1.1.10\",\"29\",\"61.1.1.9\",\"ether3\",\"\"]\n\n[\"61.2.2.10\",\"29\"]\n");
    const Result bad = cli({"run", "multi_line_static_balance", "--rows-file", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(file + " line 3: a row of this list has 5 columns"), std::string::npos) << bad.err;
    std::remove(file.c_str());
    const Result missing = cli({"run", "multi_line_static_balance", "--rows-file", file});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read " + file), std::string::npos) << missing.err;
}
