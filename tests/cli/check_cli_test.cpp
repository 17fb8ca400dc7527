// orvex-cli check: the built program, scripts in files and on stdin.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace {

using orvex::test::run_cli;
using Result = orvex::test::CliResult;

// A script in a temporary file, removed with the object.
struct ScriptFile {
    explicit ScriptFile(const std::string& text) : path(orvex::test::unique_temp_file("orvex-check") + ".rsc") {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ScriptFile() { std::remove(path.c_str()); }
    std::string path;
};

struct CheckCase {
    const char* what;
    std::string script;
    std::string out;  // expected stdout; empty: the script passes
};

const std::vector<CheckCase>& check_cases() {
    static const std::vector<CheckCase> all = {
        {"clean script", "# ok\r\n/ip address add address=10.0.0.1/24 interface=ether2\r\n:for i from=1 to=3 do={ :put $i }\r\n", ""},
        {"unknown menu", "/ip firwall filter add chain=forward\n", "1: unknown menu \"/ip firwall\"\n"},
        {"unknown command", "/ip address\nad address=1.1.1.1/24\n", "2: unknown command \"ad\" in \"/ip address\"\n"},
        {"unknown argument", "/ip route add gateway=1.1.1.1 foo=bar\n",
         "1: unknown argument \"foo\" for \"/ip route add\"\n"},
        {"route over two lines without continuation", "/ip route add dst-address=1.0.0.0/8\ngateway=10.0.0.1\n",
         "2: unknown command \"gateway=10.0.0.1\" in \"/\"\n"},
        {"route over two lines with continuation", "/ip route add dst-address=1.0.0.0/8 \\\ngateway=10.0.0.1\n", ""},
        {"argument of another command", "/ip dns set primary-dns=1.1.1.1\n",
         "1: unknown argument \"primary-dns\" for \"/ip dns set\"\n"},
        {"open quote", "/system identity set name=\"r1\n", "1: quote left open\n"},
        {"inside a for body", ":for i from=1 to=9 do={\n/ip route add gatway=1.1.1.1\n}\n",
         "2: unknown argument \"gatway\" for \"/ip route add\"\n"},
        {"inside find", "/ip route remove [find gatewey=1.1.1.1]\n",
         "1: unknown property \"gatewey\" in \"/ip route find\"\n"},
        {"in one tree only", "/ip firewall filter add chain=forward tos=x\n",
         "1: unknown argument \"tos\" for \"/ip firewall filter add\" (7.20.8)\n"},
    };
    return all;
}

}  // namespace

TEST(CheckCli, PrintsOneLinePerProblemAndExitsOneWhenThereAreAny) {
    for (const CheckCase& c : check_cases()) {
        const ScriptFile file(c.script);
        const Result r = run_cli({"check", file.path});
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, c.out.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

TEST(CheckCli, ReadsStdinWithoutAFileOrWithADash) {
    const ScriptFile file("/ip route add foo=1\n");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check"}, {"check", "-"}}) {
        const Result r = run_cli(args, file.path);
        EXPECT_EQ(r.status, 1) << args.size();
        EXPECT_EQ(r.out, "1: unknown argument \"foo\" for \"/ip route add\"\n");
    }
}

TEST(CheckCli, RosChoosesOneTree) {
    const ScriptFile file("/ip firewall filter add chain=forward tos=x\n");
    const Result newest = run_cli({"check", "--ros", "7.24", file.path});
    EXPECT_EQ(newest.status, 0);
    EXPECT_EQ(newest.out, "");
    const Result older = run_cli({"check", file.path, "--ros", "7.20.8"});
    EXPECT_EQ(older.status, 1);
    EXPECT_EQ(older.out, "1: unknown argument \"tos\" for \"/ip firewall filter add\"\n");
}

TEST(CheckCli, UsageErrorsSayWhyOnStderrAndPrintNothing) {
    const ScriptFile file("/ip route add foo=1\n");
    const std::vector<std::vector<std::string>> bad = {
        {"check", "--ros", "7.25", file.path},
        {"check", "--ros"},
        {"check", "/no/such/file.rsc"},
        {"check", testing::TempDir()},
        {"check", file.path, file.path},
        {"check", "--press", "x", file.path},
    };
    for (const auto& args : bad) {
        const Result r = run_cli(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
        EXPECT_EQ(r.err.rfind("orvex-cli: ", 0), 0u) << args[1] << ": " << r.err;
    }
}

TEST(CheckCli, GeneratedScriptsGoStraightIn) {
    // The 2.9 script of page 4 sets DNS servers in the old way.
    const ScriptFile out("");
    const Result run = run_cli({"run", "single_line_static", "--press", "按钮_安装_生成2x", "--output", out.path});
    ASSERT_EQ(run.status, 0) << run.err;
    const Result r = run_cli({"check", out.path});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("5: unknown argument \"primary-dns\" for \"/ip dns set\"\n"), std::string::npos) << r.out;
}

// A batch of accounts makes scripts of megabytes, more than a box takes:
// they are still checked whole, not refused as a too-large input.
TEST(CheckCli, TheLargestScriptsOrvexWritesAreChecked) {
    const ScriptFile out("");
    const Result run = run_cli({"run", "pppoe_accounts", "--seed", "1", "--set", "export_log=0", "--set", "batch_count=50000",
                                "--press", "按钮_添加PPPOE帐号_自定义脚本生成7x", "--output", out.path});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GT(std::filesystem::file_size(out.path), 4u << 20);
    const Result r = run_cli({"check", out.path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(CheckCli, HelpDescribesCheck) {
    const Result r = run_cli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("orvex-cli check [FILE|-]"), std::string::npos);
    EXPECT_NE(r.out.find("--ros 7.20.8|7.24"), std::string::npos);
}

// stdin is bounded as a file is: an endless stream ends in a usage error
// at the bound, not in running out of memory.
TEST(CheckCli, AnEndlessStdinIsRefusedAtTheBound) {
    const Result r = run_cli({"check", "-"}, "/dev/zero");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("stdin is larger than any script a press writes"), std::string::npos) << r.err;
}

// A message quotes the script; control bytes in it come out escaped, so a
// script cannot drive the terminal (or the box) that shows the findings.
TEST(CheckCli, ControlBytesFromTheScriptAreShownEscaped) {
    const ScriptFile script("/ip fire\x1b[2Jwall\r\n/ip address add foo\x07=1\r\n");
    const Result r = run_cli({"check", script.path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    EXPECT_NE(r.out.find("fire\\x1B[2Jwall"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("foo\\x07"), std::string::npos) << r.out;
}
namespace {

// --summary prints what the window shows beside its box, after any problem.
TEST(CheckCliSummary, PrintsTheChangesAfterTheProblems) {
    const ScriptFile file(
        "/ip firewall filter remove [find comment=old]\r\n/ip route add gateway=1.1.1.1\r\n"
        "/ip route add gatway=2.2.2.2\r\n/system reboot\r\n");
    const Result r = run_cli({"check", "--summary", file.path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "3: unknown argument \"gatway\" for \"/ip route add\"\n"
              "警告: 第 1 行删除防火墙过滤中已有的条目 (remove)\n"
              "警告: 第 4 行重启路由器 (reboot)\n"
              "防火墙过滤: 删除 1 处 (old)\n"
              "路由: 新增 2 条\n");
    const Result plain = run_cli({"check", file.path});
    EXPECT_EQ(plain.out, "3: unknown argument \"gatway\" for \"/ip route add\"\n");
}

}  // namespace
