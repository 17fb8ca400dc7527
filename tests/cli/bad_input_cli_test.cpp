// Bad input through the command line: what is the page's to judge reaches
// the page as typed; what is not (rows of the wrong shape, values a control
// cannot hold, unreadable files) is a usage error, exit status 2, with
// nothing on stdout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cli_run.h"

namespace {

using orvex::test::CliResult;
using orvex::test::run_cli;

std::string write_file(const std::string& name, const std::string& bytes) {
    return orvex::test::write_temp_file("bad_input_cli_" + name, bytes);
}

const std::string page6_press = "按钮_多线固定IP负载均衡_生成2x";

}  // namespace

TEST(BadInputCli, UsageErrorsExitTwoWithNothingOnStdout) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    } const cases[] = {
        {"row with a missing column", {"run", "multi_line_static_balance", "--row", R"(["1.1.1.1","255.0.0.0","1.1.1.2","ether2"])", "--press", page6_press},
         "a row of this list has 5 columns"},
        {"row with an extra column",
         {"run", "multi_line_static_balance", "--row", R"(["1.1.1.1","255.0.0.0","1.1.1.2","ether2","","x"])", "--press", page6_press},
         "a row of this list has 5 columns"},
        {"empty row", {"run", "multi_line_static_balance", "--row", "[]", "--press", page6_press}, "a row of this list has 5 columns"},
        {"row of numbers", {"run", "multi_line_static_balance", "--row", "[1,2,3,4]"}, "bad JSON row"},
        {"row that is no array", {"run", "multi_line_static_balance", "--row", R"("a")"}, "bad JSON row"},
        {"row with text after it", {"run", "multi_line_static_balance", "--row", R"(["a","b","c","d"] x)"}, "bad JSON row"},
        {"row with a lone surrogate", {"run", "multi_line_static_balance", "--row", R"(["\ud800","b","c","d"])"}, "lone surrogate"},
        {"row on a page without a list", {"run", "single_line_static", "--row", R"(["a"])"}, "has no line list"},
        {"combo given 1e999", {"run", "admin_account", "--set", "admin_level=1e999"}, "wants an item index"},
        {"check box given -0", {"run", "pppoe_accounts", "--set", "export_log=-0"}, "give 1 or 0"},
        {"select beyond the rows", {"run", "multi_line_static_balance", "--row", R"(["a","b","c","d",""])", "--select", "２"}, "--select wants"},
        {"seed of full-width digits", {"run", "pppoe_accounts", "--seed", "９９"}, "--seed wants"},
        {"set-file of a missing file", {"run", "port_ip_blocking", "--set-file", "batch_addresses=/nonexistent/orvex"}, "cannot read"},
        {"set-file without a name", {"run", "port_ip_blocking", "--set-file", "/tmp/x"}, "wants NAME=FILE"},
        {"set-file of a directory", {"run", "port_ip_blocking", "--set-file", "batch_addresses=/tmp"}, "wants a regular file"},
        {"set-file of a device", {"run", "port_ip_blocking", "--set-file", "batch_addresses=/dev/zero"}, "wants a regular file"},
        {"negative batch count",
         {"run", "pppoe_accounts", "--set", "export_log=0", "--set", "batch_count=-5", "--press", "按钮_添加PPPOE帐号_自定义脚本生成2x"},
         "不能是负数"},
        {"today the 31st of February", {"run", "pppoe_accounts", "--today", "2024-02-31"}, "--today wants"},
        {"today the 29th of February of a common year", {"run", "pppoe_accounts", "--today", "2023-02-29"}, "--today wants"},
        {"today with a sign", {"run", "pppoe_accounts", "--today", "2024-+2-01"}, "--today wants"},
        {"CR LF in a single line", {"run", "single_line_static", "--set", "lan_ip=10.0.0.1\r\n/system reboot"}, "只能填写一行"},
        {"LF in a single line", {"run", "single_line_static", "--set", "lan_ip=10.0.0.1\n/system reboot"}, "只能填写一行"},
        {"a single line longer than anyone types", {"run", "dual_line", "--set", "telecom_gateway=" + std::string(1025, '1')},
         "最多 1024 个字符"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult r = run_cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// A NUL byte or a line break in a row reaches the script as an escape inside
// quotes, so every command stays on its one line; other bytes stay as given.
TEST(BadInputCli, RowsOfBadTextReachTheScriptEscaped) {
    const CliResult r = run_cli({"run", "multi_line_static_balance", "--row", R"(["1.1.1.1\u0000x","255.255.255.0","\r\n","以太网２",""])", "--row",
                          R"(["2.2.2.2","255.255.255.0","2.2.2.1","ether3",""])", "--press", page6_press});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\r\n/ip address add address=\"1.1.1.1\\00x/255.255.255.0\" interface=以太网２ comment=\"1\"\r\n"
                         "/ip route add gateway=\"\\r\\n\" routing-mark=1 comment=\"1\"\r\n"),
              std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3 + 5 * 2);
}

TEST(BadInputCli, LongFieldsComeFromFiles) {
    // A megabyte with NUL bytes and broken UTF-8: more than one argument may carry.
    std::string addresses;
    for (int i = 0; i < 75000; ++i) addresses += "10.0." + std::to_string(i % 250) + ".100\r\n";
    addresses += std::string("\0\xFF", 2);
    ASSERT_GT(addresses.size(), 1000000u);
    const std::string file = write_file("addresses.txt", addresses);
    const CliResult r = run_cli({"run", "port_ip_blocking", "--set-file", "batch_addresses=" + file, "--press", "按钮_另类封ip_生成"});
    std::remove(file.c_str());
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = r.out.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 75001u);
    // The NUL is written as its escape inside quotes, so the line stays one command.
    EXPECT_NE(r.out.find("address=\"\\00\xFF\" list="), std::string::npos);

    // With --encoding gbk what GBK cannot hold becomes '?'.
    const std::string bad = write_file("bad.txt", "\xFF" "eth");
    const CliResult gbk = run_cli({"run", "single_line_static", "--set-file", "lan_interface=" + bad, "--encoding", "gbk", "--press",
                            "按钮_安装_生成2x"});
    std::remove(bad.c_str());
    ASSERT_EQ(gbk.status, 0) << gbk.err;
    EXPECT_NE(gbk.out.find("interface=?eth\r\n"), std::string::npos);
}

TEST(BadInputCli, FieldsBeyondTheirBoundOrWithBreaksAreUsageErrors) {
    struct Case {
        const char* what;
        std::string field, bytes;
        const char* says;
    } const cases[] = {
        {"NUL in a single line", "lan_interface", std::string("ether1\0x", 8), "只能填写一行"},
        {"CR in a single line", "lan_interface", "ether1\rx", "只能填写一行"},
        {"a megabyte on one line", "lan_interface", std::string(1 << 20, 'e'), "最多 1024 个字符"},
        {"1025 Chinese characters", "lan_interface", [] {
             std::string s;
             for (int i = 0; i < 1025; ++i) s += "网";
             return s;
         }(), "最多 1024 个字符"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = write_file("field.txt", c.bytes);
        const CliResult r = run_cli({"run", "single_line_static", "--set-file", c.field + "=" + file, "--press", "按钮_安装_生成2x"});
        std::remove(file.c_str());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // 1024 characters are taken, and a multi-line box takes its lines.
    std::string longest;
    for (int i = 0; i < 1024; ++i) longest += "网";
    const std::string file = write_file("longest.txt", longest);
    const CliResult r = run_cli({"run", "single_line_static", "--set-file", "lan_interface=" + file, "--press", "按钮_安装_生成2x"});
    std::remove(file.c_str());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(longest), std::string::npos);
    const std::string beyond = write_file("beyond.txt", std::string((1 << 20) + 1, '1'));
    const CliResult too_long = run_cli({"run", "port_ip_blocking", "--set-file", "batch_addresses=" + beyond});
    std::remove(beyond.c_str());
    EXPECT_EQ(too_long.status, 2);
    EXPECT_NE(too_long.err.find("最多 1048576 个字符"), std::string::npos) << too_long.err;
}

TEST(BadInputCli, HugeBatchesAreRefusedNotHung) {
    const CliResult r = run_cli({"run", "pppoe_accounts", "--set", "export_log=0", "--set", "batch_count=９９９９９９９９９９９９９９９９",
                          "--press", "按钮_添加PPPOE帐号_自定义脚本生成2x"});
    EXPECT_EQ(r.status, 3);  // a message and the output box unchanged
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("过大"), std::string::npos) << r.err;
}
