// Scripts for RouterOS 7 must pass both built-in trees. Every button that
// declares the 7 family writes such a script: it is pressed on a fresh page
// with its defaults, and again with a blank, ";" and a quote in every edit
// field, and its output box is checked against 7.20.8 and 7.24.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "pages/registry.h"
#include "support/recording.h"

namespace {

using namespace orvex;

bool writes_for_7x(const Control& c) {
    return c.kind == Kind::button && c.families.contains(gen::Family::v7);
}

std::string problem_list(const std::string& script) {
    std::string list;
    for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
        list += "\n  " + checker::problem_line(p);
    return list;
}

// Three lines in every line list, each cell the default of its entry field
// (a combo box's last item, as its first often means none; a password,
// which has none, typed), so the pages that write from their lines have
// something to write.
void fill_lines(test::PageFixture& p) {
    for (std::size_t i = 0; i < p.page.controls.size(); ++i) {
        const Control& c = p.page.controls[i];
        if (c.kind != Kind::list || c.column_keys.empty()) continue;
        std::vector<std::string> row;
        for (const std::string& key : c.column_keys) {
            const Control& entry = p.page.controls[static_cast<std::size_t>(p.page.find(key))];
            const std::string value = p.state.field(key);
            row.push_back(entry.kind == Kind::combo && !entry.items.empty() ? entry.items.back()
                          : value.empty() && entry.holds_secret                ? "line-password"
                                                                               : value);
        }
        for (int line = 0; line < 3; ++line) p.state.at(static_cast<int>(i)).rows.push_back(row);
    }
}

// Every edit field holds a blank, ";" and a quote; a combo box still on its
// first item (often "choose one") moves to the next.
void awkward_fields(test::PageFixture& p) {
    for (std::size_t i = 0; i < p.page.controls.size(); ++i) {
        const Control& c = p.page.controls[i];
        ControlState& state = p.state.at(static_cast<int>(i));
        if (c.kind == Kind::edit) state.text = "a b;\"c";
        if (c.kind == Kind::combo && state.index == 0 && c.items.size() > 1) state.index = 1;
    }
}

// Buttons that only explain why the 7 family needs no script of theirs, or
// that nothing sound can be written (services no name identifies).
const std::set<std::string> explain_only = {
    "按钮__pppoe多线负载均衡_动态刷新网关7x",
    "按钮_多线分流PPPOE_7x动态刷新网关",
    "按钮_封讯雷7x",
    "按钮_封QQ旋风7x",
    "按钮_封QQ聊天7x",
};

}  // namespace

// Each 7x button is pressed twice on a fresh page with three lines in its
// line list: with the page's defaults, then with awkward values. A press
// may refuse or find nothing to write (an empty batch); every script written
// passes both trees, and every button writes one in at least one of the two
// presses, unless it only explains.
TEST(SevenXScripts, PassBothTreesWithDefaultsAndWithAwkwardValues) {
    int checked = 0;
    for (const Page& page : pages::all_pages())
        for (const Control& c : page.controls) {
            if (!writes_for_7x(c)) continue;
            const std::string where = "page " + std::to_string(page.index) + " (" + page.caption + "), button " + c.name;
            bool wrote = false;
            for (const bool awkward : {false, true}) {
                test::PageFixture p(page.id);
                fill_lines(p);
                if (awkward) awkward_fields(p);
                p.press(c.name);
                const std::string& script = p.state.output();
                wrote = wrote || !script.empty();
                EXPECT_EQ(problem_list(script), "") << where << (awkward ? " with awkward values" : "");
            }
            EXPECT_EQ(wrote, !explain_only.count(c.name)) << where;
            ++checked;
        }
    std::cout << "[ checked  ] " << checked << " buttons that write for 7.x\n";
}

TEST(SevenXScripts, TheCheckFindsTheKnownFaultOfThe29Script) {
    test::PageFixture p("single_line_static");
    p.press("按钮_安装_生成2x");
    ASSERT_FALSE(p.state.output().empty());
    EXPECT_NE(problem_list(p.state.output()).find(": unknown argument \"primary-dns\" for \"/ip dns set\""),
              std::string::npos)
        << p.state.output();
}
