// End-to-end runs of the built orvex-cli binary.
#include <gtest/gtest.h>

#include "pages/registry.h"
#include "support/cli_run.h"


#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using Result = orvex::test::CliResult;
using orvex::test::run_cli;

namespace {

Result cli(const std::vector<std::string>& args) { return run_cli(args); }

}  // namespace

TEST(Cli, PrintsTheStaticIpScriptByteForByte) {
    const Result r = cli({"run", "single_line_static", "--press", "按钮_安装_生成2x"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, 70), "/ip address add address=192.168.0.254/255.255.255.0 interface=ether2\r\n");
    EXPECT_EQ(r.out.substr(r.out.size() - 12), "new-mss=1440");
}

TEST(Cli, AppliesSetsInOrderAndTakesPageCaptions) {
    const Result r = cli({"run", "单线PPPOE拔号安装设置", "--set", "password=a b ", "--set",
                          "编辑框_ppoe_帐号= x@y ", "--press", "按钮_pppoe_3x生成"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("user=x@y password=\"a b \" add-default-route"), std::string::npos);
}

TEST(Cli, UsageErrorsExitTwoWithNothingOnStdout) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"run", std::to_string(orvex::pages::all_pages().size() + 1), "--press", "x"},
             {"run", "single_line_static", "--set", "nosuch=1", "--press", "按钮_安装_生成2x"},
             {"run", "single_line_static", "--press", "编辑框_安装_内网网卡"},
             {"run", "single_line_static", "--row", "[\"a\"]"},
             {"run", "single_line_static", "--set", "lan_ip"},
             {"controls"},
             {"run", "single_line_static", "--encoding", "latin1"}}) {
        const Result r = cli(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("orvex-cli: "), std::string::npos);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

TEST(Cli, ListsPagesAndControls) {
    const Result pages = cli({"pages"});
    EXPECT_EQ(pages.status, 0);
    std::string listed;
    for (const orvex::Page& p : orvex::pages::all_pages())
        listed += std::to_string(p.index) + "\t" + p.id + "\t" + p.caption + "\n";
    EXPECT_EQ(pages.out, listed);
    EXPECT_NE(pages.out.find("4\tsingle_line_static\t单线固定IP安装设置\n"), std::string::npos);
    const Result controls = cli({"controls", "single_line_static"});
    EXPECT_NE(controls.out.find("编辑框_安装_内网网卡\tedit\tlan_interface\tether2\n"), std::string::npos);
    EXPECT_NE(controls.out.find("按钮_安装_生成2x\tbutton\t-\t\n"), std::string::npos);
    EXPECT_NE(controls.out.find("编辑框_固定_安装_输出\toutput\t-\t\n"), std::string::npos);
}

// The id is what scripts and notes should use; the caption and the index
// (command lines written before pages had ids) name the same page.
TEST(Cli, RunsAPageNamedByIdCaptionOrIndex) {
    const Result by_id = cli({"run", "single_line_static", "--press", "按钮_安装_生成7x"});
    ASSERT_EQ(by_id.status, 0) << by_id.err;
    EXPECT_FALSE(by_id.out.empty());
    for (const std::string name : {"单线固定IP安装设置", "4"}) {
        const Result r = cli({"run", name, "--press", "按钮_安装_生成7x"});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, by_id.out) << name;
    }
    const Result unknown = cli({"run", "Single_Line_Static", "--press", "按钮_安装_生成7x"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown page: Single_Line_Static"), std::string::npos) << unknown.err;
}

TEST(Cli, WritesGbkAndReportsMessagesOnStderr) {
    const std::string file = orvex::test::unique_temp_file("orvex-cli-out");
    const Result r = cli({"run", "single_line_static", "--set", "lan_interface=网卡", "--press", "按钮_安装_生成2x",
                          "--encoding", "gbk", "--output", file, "--press", "按钮70"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 3);  // copy has no clipboard here: refused, box unchanged
    EXPECT_EQ(r.err.substr(0, 6), "[\xCA\xA7\xB0\xDC]");  // [失败] in GBK
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("interface=\xCD\xF8\xBF\xA8"), std::string::npos);
}
