// orvex-cli --warnings: the same findings as the window's red frames, on
// stderr, while stdout and the exit status stay as without the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"
#include "text/text.h"

using orvex::test::CliResult;
using orvex::test::run_cli;

namespace {

struct WarningCase {
    std::string page, field, value, press;  // no press: the findings come at the end
    std::string warning;                    // the line --warnings adds
};

const std::vector<WarningCase>& cases() {
    static const std::vector<WarningCase> all = {
        {"4", "lan_ip", "192.168.0.300", "按钮_安装_生成2x", "warning: lan_ip: 不是有效的IP地址(如 192.168.0.1)"},
        {"4", "lan_mask", "255.0.255.0", "按钮_安装_生成2x",
         "warning: lan_mask: 不是有效的子网掩码或掩码位数(如 255.255.255.0 或 24)"},
        {"4", "tcp_mss", "abc", "按钮_安装_生成2x", "warning: tcp_mss: 应为不带符号的整数"},
        {"4", "wan_interface", " ", "按钮_安装_生成2x", "warning: wan_interface: 不能为空"},
        {"11", "ip_prefix", "192.168.0.1", "按钮_脚本生成", "warning: ip_prefix: 应为IP地址的前三段(如 192.168.0)"},
        {"13", "pcq_total_up", "2M", "按钮_PCQ整体_生成", "warning: pcq_total_up: 应为数字(如 100 或 12.5)"},
        {"15", "arp_mac", "zz-12-xx", "按钮_ARP_自定义脚本生成2x",
         "warning: arp_mac: 不是有效的MAC地址(如 00:0C:29:12:34:56)"},
        {"16", "conn_exclude", "192.168.0.250;192.168.0.252", "按钮_tcp_2x生成",
         "warning: conn_exclude: 应为以逗号分隔的IP地址或网段(如 192.168.0.250,192.168.1.0/24)"},
        {"18", "map_wan_port", "90-80", "按钮_映射_固定生成2x",
         "warning: map_wan_port: 不是有效的端口或端口范围(如 80 或 8000-8080,8443)"},
        {"19", "batch_addresses", "1.2.3.4\n1.2.3.999", "",
         "warning: batch_addresses: 第2行不是有效的IP地址或网段(如 192.168.0.0/24)"},
        {"23", "pool_range", "10.10.10.254-10.10.10.2", "按钮_PPPOE_自定义脚本生成2x",
         "warning: pool_range: 不是有效的IP地址段(如 192.168.0.1-192.168.0.100)"},
        {"23", "idle_timeout", "1x", "按钮_PPPOE_自定义脚本生成2x",
         "warning: idle_timeout: 不是有效的时间(如 00:00:30、1d 00:00:00 或 30s)"},
        {"2", "shutdown_run_time", "25:00:00", "按钮_关机_生成2x",
         "warning: shutdown_run_time: 不是有效的时刻(如 07:30:00)"},
        {"2", "reboot_start_date", "1970/13/01", "按钮_关机_生成2x",
         "warning: reboot_start_date: 不是有效的日期(如 1970/01/01)"},
        {"26", "listen_port", "70000", "", "warning: listen_port: 端口应为1到65535的整数"},
        {"26", "tunnel_network", "10.66.66.0/33", "", "warning: tunnel_network: 不是有效的IP地址或网段(如 192.168.0.0/24)"},
    };
    return all;
}

std::vector<std::string> args_of(const WarningCase& c, bool warnings) {
    std::vector<std::string> args = {"run", c.page, "--set", c.field + "=" + c.value};
    if (!c.press.empty()) args.insert(args.end(), {"--press", c.press});
    if (warnings) args.push_back("--warnings");
    return args;
}

}  // namespace

TEST(WarningsCli, AddOnlyTheFindingsToStderr) {
    for (const WarningCase& c : cases()) {
        const CliResult plain = run_cli(args_of(c, false));
        const CliResult warned = run_cli(args_of(c, true));
        EXPECT_EQ(warned.err, c.warning + "\n" + plain.err) << c.page << " " << c.field;
        EXPECT_EQ(warned.out, plain.out) << c.page << " " << c.field;
        EXPECT_EQ(warned.status, plain.status) << c.page << " " << c.field;
        EXPECT_EQ(plain.err.find("warning:"), std::string::npos) << c.field;
    }
}

TEST(WarningsCli, ValidValuesAndDefaultsChangeNothing) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"run", "single_line_static", "--press", "按钮_安装_生成2x"},
             {"run", "single_line_static", "--set", "lan_mask=24", "--set", "lan_ip= 10.0.0.1 ", "--press", "按钮_安装_生成7x"},
             {"run", "port_mapping", "--set", "map_wan_port=8000-8080,8443", "--press", "按钮_映射_固定生成2x"},
             {"run", "pppoe_server", "--set", "idle_timeout=1d 00:10:00", "--press", "按钮_PPPOE_自定义脚本生成2x"},
             {"run", "multi_line_static_balance", "--press", "按钮_多线固定IP负载均衡_生成2x"},  // refused: fewer than two lines
             {"run", "pptp_tunnel"}}) {
        std::vector<std::string> with = args;
        with.push_back("--warnings");
        const CliResult plain = run_cli(args), warned = run_cli(with);
        EXPECT_EQ(warned.err, plain.err) << args[1];
        EXPECT_EQ(warned.out, plain.out) << args[1];
        EXPECT_EQ(warned.status, plain.status) << args[1];
        EXPECT_EQ(warned.err.find("warning:"), std::string::npos) << args[1];
    }
}

TEST(WarningsCli, FollowTheChosenEncoding) {
    const CliResult r = run_cli({"run", "single_line_static", "--warnings", "--encoding", "gbk", "--set", "wan_interface="});
    EXPECT_EQ(r.err, orvex::text::utf8_to_gbk("warning: wan_interface: 不能为空\n"));
}

TEST(WarningsCli, AFindingThatStaysIsToldOnceAndALaterOneBeforeItsPress) {
    const CliResult r = run_cli({"run", "single_line_static", "--warnings", "--set", "lan_ip=abc", "--press", "按钮_安装_生成2x",
                                 "--set", "wan_ip=1.2.3", "--press", "按钮_安装_生成2x"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "warning: lan_ip: 不是有效的IP地址(如 192.168.0.1)\n"
              "warning: wan_ip: 不是有效的IP地址(如 192.168.0.1)\n");
    EXPECT_NE(r.out.find("address=abc/255.255.255.0"), std::string::npos);  // the press used it as typed
}

TEST(WarningsCli, RefusedPressesKeepTheirExitStatus) {
    // The 3.X button of the multi-line pages only shows a notice.
    const std::vector<std::string> args = {"run", "multi_line_static_balance", "--set", "lan_ip=1.2.3.4.5", "--press",
                                           "按钮_多线固定IP负载均衡_生成3x"};
    std::vector<std::string> with = args;
    with.push_back("--warnings");
    const CliResult plain = run_cli(args), warned = run_cli(with);
    EXPECT_EQ(plain.status, 3);
    EXPECT_EQ(warned.status, 3);
    EXPECT_EQ(warned.err, "warning: lan_ip: 不是有效的IP地址(如 192.168.0.1)\n" + plain.err);
}

TEST(WarningsCli, HelpNamesTheOption) {
    const CliResult r = run_cli({"--help"});
    EXPECT_NE(r.out.find("--warnings"), std::string::npos);
    EXPECT_NE(r.out.find("warning: FIELD: reason"), std::string::npos);
}
