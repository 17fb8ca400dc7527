// orvex-cli check --ros 6: the program's own 6.X scripts pass; the forms only
// RouterOS 7 has, and the faults that need no tree, are reported by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"

namespace {

using orvex::test::run_cli;

struct SixCase {
    const char* what;
    std::string script;
    std::string out;  // expected stdout; empty: the script passes
};

// The 6.X script page 6 writes for two static lines, as the press writes it.
std::string page_6_script() {
    const auto r = run_cli({"run", "multi_line_static_balance", "--row", R"(["10.1.1.2","255.255.255.248","10.1.1.1","ether2",""])", "--row",
                            R"(["10.2.2.2","255.255.255.248","10.2.2.1","ether3",""])", "--press",
                            "按钮_多线固定IP负载均衡_生成6x"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

}  // namespace

TEST(CheckFor6Cli, PassesSixScriptsAndReportsSevenOnlyFormsByLine) {
    const std::string six = page_6_script();
    ASSERT_NE(six.find("routing-mark="), std::string::npos) << six;
    const std::vector<SixCase> cases = {
        {"page 6's 6.X script", six, ""},
        {"the same with a 7-only route line", six + "/ip route add gateway=10.1.1.1 routing-table=to_wan1\r\n",
         "?: \"routing-table=\" is RouterOS 7 only\n"},
        {"routing table menu", "/routing table add name=to_wan1 fib\r\n", "1: \"/routing table\" is RouterOS 7 only\n"},
        {"routing table as a menu, then a command in it", "/routing/table\r\nadd name=x fib\r\nadd name=y fib\r\n",
         "1: \"/routing table\" is RouterOS 7 only\n"},
        {"routing rule", "/routing rule add src-address=10.0.0.0/24 action=lookup table=x\r\n",
         "1: \"/routing rule\" is RouterOS 7 only\n"},
        {"gateway through the main table", "/ip route add gateway=10.1.1.1@main\r\n",
         "1: \"@main\" is RouterOS 7 only\n"},
        {"wireguard", "/ip address print\r\n/interface wireguard add name=wg0\r\n",
         "2: \"/interface wireguard\" is RouterOS 7 only\n"},
        {"inside a block", ":if (1=1) do={\r\n/routing table add name=x fib\r\n}\r\n",
         "2: \"/routing table\" is RouterOS 7 only\n"},
        {"open quote", "/system identity set name=\"r1\r\n", "1: quote left open\n"},
        {"6 forms the 7 tree refuses still pass", "/ip route add gateway=10.1.1.1 routing-mark=to_wan1\r\n/ip route rule add src-address=10.0.0.0/24 table=x\r\n", ""},
    };
    for (const SixCase& c : cases) {
        const std::string file = orvex::test::write_temp_file("orvex-six", c.script);
        const auto r = run_cli({"check", "--ros", "6", file});
        std::string expected = c.out;
        if (expected.starts_with("?:")) {  // the added line is the script's last
            int lines = 0;
            for (char ch : c.script) lines += ch == '\n';
            expected = std::to_string(lines) + expected.substr(1);
        }
        EXPECT_EQ(r.out, expected) << c.what;
        EXPECT_EQ(r.status, expected.empty() ? 0 : 1) << c.what;
    }
    // The 7.X check of the same 6.X script finds the old routing forms: the
    // release decides what is a fault.
    const std::string file = orvex::test::write_temp_file("orvex-six", six);
    EXPECT_EQ(run_cli({"check", file}).status, 1);
    EXPECT_EQ(run_cli({"check", "--ros", "5", file}).status, 2);
}

// A number the 7.X script would misread refuses the press, naming the field;
// the 2.9.X press keeps its reading of the leading number.
TEST(CheckFor6Cli, MisreadNumbersRefuseCurrentPressesOnly) {
    const auto refused = run_cli({"run", "queues", "--set", "max_up=2M", "--press", "按钮_脚本生成7x"});
    EXPECT_EQ(refused.status, 3) << refused.out;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("(max_up)"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("\"2M\""), std::string::npos) << refused.err;
    const auto old = run_cli({"run", "queues", "--set", "max_up=2M", "--press", "按钮_脚本生成"});
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_FALSE(old.out.empty());
}
