// The check knows what it checks, field findings count, and a press never
// writes a misread number or an empty secret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/six_check.h"
#include "pages/common_actions.h"
#include "pages/press_check.h"
#include "support/recording.h"

namespace {

using namespace orvex;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string queues_page = "queues";
const std::string pppoe_balance_page = "multi_line_pppoe_balance";
constexpr const char* pppoe_list = "超级列表框_pppoe多线负载均衡_列表";

}  // namespace

TEST(CheckOutcome, SaysWhichReleaseItCheckedAndNeverPassesWithRedFields) {
    const std::string six = "/ip route add gateway=10.1.1.1 routing-mark=to_wan1\r\n";
    const std::string seven_only = "/routing table add name=to_wan1 fib\r\n";

    const auto as_six = common::check_outcome(six, gen::Family::v6, {});
    EXPECT_TRUE(as_six.passed);
    EXPECT_EQ(as_six.text, "脚本检查通过 (6.X: 语法检查)");

    const auto six_with_seven = common::check_outcome(six + seven_only, gen::Family::v6, {});
    EXPECT_FALSE(six_with_seven.passed);
    EXPECT_TRUE(has(six_with_seven.text, "(6.X: 语法检查):\r\n2: \"/routing table\" 只有 RouterOS 7 才有"))
        << six_with_seven.text;

    // The same 6.X line written by a 7.X button fails both trees.
    const auto as_seven = common::check_outcome(six, gen::Family::v7, {});
    EXPECT_FALSE(as_seven.passed);
    EXPECT_TRUE(has(as_seven.text, "(RouterOS 7.20.8, 7.24):\r\n1: 未知参数 \"routing-mark\" 所属命令 \"/ip route add\""))
        << as_seven.text;

    // Pasted by hand: checked as 7.X, and it says so.
    const auto pasted = common::check_outcome(seven_only, std::nullopt, {});
    EXPECT_TRUE(pasted.passed);
    EXPECT_EQ(pasted.text, "脚本检查通过 (RouterOS 7.20.8, 7.24; 手动输入的脚本按 7.X 检查)");

    for (const gen::Families old : {gen::Families(gen::Family::v2_9), gen::Families(gen::Family::v3), gen::old_families}) {
        const auto unchecked = common::check_outcome("/ ip address print\r\n", old, {});
        EXPECT_FALSE(unchecked.passed);
        EXPECT_TRUE(has(unchecked.text, old.label() + " 系列的脚本无法检查")) << unchecked.text;
    }

    // A clean script from a page with a red field: findings first, no "通过".
    const auto red = common::check_outcome(seven_only, gen::Family::v7, {"字段: 内网IP 不是有效的IP地址(如 192.168.0.1)"});
    EXPECT_FALSE(red.passed);
    EXPECT_EQ(red.text.rfind("本页有 1 个字段需要修改:\r\n字段: 内网IP 不是有效的IP地址", 0), 0u) << red.text;
    EXPECT_FALSE(has(red.text, "通过")) << red.text;
}

// Forms RouterOS's own export writes are no alarm.
TEST(CheckOutcome, TakesTheFormsOfTheRoutersOwnExport) {
    const std::string exported =
        "/ipv6 nd set [ find default=yes ] disabled=yes\r\n"
        "/ppp profile set [ find default=yes ] use-encryption=yes\r\n";
    EXPECT_TRUE(common::check_outcome(exported, gen::Family::v7, {}).passed)
        << common::check_outcome(exported, gen::Family::v7, {}).text;
    EXPECT_TRUE(checker::check_for_6(exported).empty());
}

TEST(CheckOutcome, PageFindingsNameTheFieldByItsCaption) {
    test::PageFixture p(queues_page);
    p.set("ip_prefix", "192.168.0.300");
    p.set("max_up", "2M");
    const auto findings = common::field_findings(p.state);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0], "字段: IP前秦 应为IP地址的前三段(如 192.168.0)");
    EXPECT_EQ(findings[1], "字段: 上传 应为数字(如 100 或 12.5)");
}

// On 6.X and 7.X presses a rate, count or port the script would read as
// another number refuses the press and names the field; old families keep
// reading the leading number. The window and the command line ask this
// before they press.
TEST(PressRefusal, MisreadNumbersStopCurrentPresses) {
    struct Case {
        const char* value;
        const char* reason;  // "" when the press may go on
    };
    const Case cases[] = {
        {"2M", "字段: 上传 (max_up) 的值 \"2M\" 不是数字，脚本会把它读作 2"},
        {"abc", "字段: 上传 (max_up) 的值 \"abc\" 不是数字，脚本会把它读作 0"},
        {"", "字段: 上传 (max_up) 为空，脚本会把它读作 0"},
        {" 12.5 ", ""},
        {"100", ""},
    };
    const Page& page = test::page_or_fail(queues_page);
    const auto button = [&](const char* name) -> const Control& { return page.controls[static_cast<std::size_t>(page.find(name))]; };
    for (const Case& c : cases) {
        PageState state(page);
        state.set_text("max_up", c.value);
        for (const char* current : {"按钮_脚本生成6x", "按钮_脚本生成7x"}) {
            const auto refusal = press_refusal(button(current), state);
            EXPECT_EQ(refusal.has_value(), *c.reason != '\0') << c.value << " " << current;
            if (refusal) EXPECT_TRUE(has(*refusal, c.reason)) << *refusal;
        }
        EXPECT_EQ(press_refusal(button("按钮_脚本生成"), state), std::nullopt) << c.value;
    }
    // A disabled field is not read, and the TCP MSS takes RouterOS's own word.
    PageState state(page);
    state.set_text("avg_up", "abc");
    EXPECT_EQ(press_refusal(button("按钮_脚本生成7x"), state), std::nullopt);
    test::PageFixture single("single_line_static");
    single.set("tcp_mss", "clamp-to-pmtu");
    EXPECT_EQ(press_refusal(single.page.controls[static_cast<std::size_t>(single.page.find("按钮_安装_生成7x"))], single.state),
              std::nullopt);
}

// Rows whose passwords were not kept (a restart) refuse the press, naming the
// rows, instead of writing password= for every line; a required password
// field refuses the buttons of its own group only.
TEST(PressRefusal, MissingSecretsNameTheRowsAndTheField) {
    const Page& page = test::page_or_fail(pppoe_balance_page);
    PageState state(page);
    EXPECT_EQ(state.field("password"), "");  // no shipped password
    auto& rows = state.at(pppoe_list).rows;
    rows = {{"first@isp", "", "ether2"}, {"second@isp", "pw2", "ether3"}, {"third@isp", "", "ether4"}};
    for (const char* name : {"按钮__pppoe多线负载均衡_7x生成", "按钮__pppoe多线负载均衡_6x生成",
                             "按钮__pppoe多线负载均衡_2x生成"}) {
        const auto refusal = press_refusal(page.controls[static_cast<std::size_t>(page.find(name))], state);
        ASSERT_TRUE(refusal) << name;
        EXPECT_TRUE(has(*refusal, "字段: ADSL密码 (password) 第 1、3 行需重新输入")) << *refusal;
    }
    // The 3.X button only tells of a paid service: it writes no password.
    EXPECT_EQ(press_refusal(page.controls[static_cast<std::size_t>(page.find("按钮__pppoe多线负载均衡_3X生成"))], state),
              std::nullopt);
    rows[0][1] = "pw1";
    rows[2][1] = "pw3";
    EXPECT_EQ(press_refusal(page.controls[static_cast<std::size_t>(page.find("按钮__pppoe多线负载均衡_7x生成"))], state),
              std::nullopt);

    test::PageFixture pptp("pptp_tunnel");
    pptp.set("account_password", " ");
    const auto& controls = pptp.page.controls;
    const auto refusal = press_refusal(controls[static_cast<std::size_t>(pptp.page.find("按钮_pptp_帐号脚本生成7x"))], pptp.state);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(has(*refusal, "字段: 密码 (account_password) 需重新输入")) << *refusal;
    EXPECT_EQ(press_refusal(controls[static_cast<std::size_t>(pptp.page.find("按钮_pptp_自定义脚本生成7x"))], pptp.state),
              std::nullopt);
}
