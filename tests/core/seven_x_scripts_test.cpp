// Scripts for RouterOS 7 must pass both built-in trees. Every button whose
// control name ends in 7x (any case) writes such a script: it is pressed on
// a fresh page with its defaults, and again with a blank, ";" and a quote in
// every edit field, and its output box is checked against 7.20.8 and 7.24.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "pages/registry.h"
#include "support/recording.h"

namespace {

using namespace orvex;

bool writes_for_7x(const Control& c) {
    if (c.kind != Kind::button || c.name.size() < 2) return false;
    const std::string tail = c.name.substr(c.name.size() - 2);
    return tail == "7x" || tail == "7X";
}

std::string problem_list(const std::string& script) {
    std::string list;
    for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
        list += "\n  " + checker::problem_line(p);
    return list;
}

// Presses every 7x button of every page on a fresh page made ready by
// `prepare`, then hands the page to `verify`.
template <typename Prepare, typename Verify>
int each_7x_press(Prepare prepare, Verify verify) {
    int pressed = 0;
    for (const Page& page : pages::all_pages())
        for (const Control& c : page.controls) {
            if (!writes_for_7x(c)) continue;
            test::PageFixture p(page.index);
            prepare(p);
            p.press(c.name);
            verify(p, "page " + std::to_string(page.index) + " (" + page.caption + "), button " + c.name);
            ++pressed;
        }
    return pressed;
}

}  // namespace

TEST(SevenXScripts, PassBothTreesWithThePageDefaults) {
    const int pressed = each_7x_press([](test::PageFixture&) {}, [](test::PageFixture& p, const std::string& where) {
        const std::string& script = p.state.output();
        EXPECT_FALSE(script.empty()) << where << " wrote nothing";
        EXPECT_EQ(problem_list(script), "") << where;
    });
    std::cout << "[ checked  ] " << pressed << " buttons that write for 7.x\n";
}

TEST(SevenXScripts, PassBothTreesWithBlanksSemicolonsAndQuotesInEveryField) {
    const auto awkward = [](test::PageFixture& p) {
        for (std::size_t i = 0; i < p.page.controls.size(); ++i)
            if (p.page.controls[i].kind == Kind::edit) p.state.at(static_cast<int>(i)).text = "a b;\"c";
    };
    each_7x_press(awkward, [](test::PageFixture& p, const std::string& where) {
        const std::string& script = p.state.output();
        // A page may refuse such values, but then it says so.
        EXPECT_TRUE(!script.empty() || !p.dialogs.shown.empty()) << where << " wrote nothing and said nothing";
        EXPECT_EQ(problem_list(script), "") << where;
    });
}

TEST(SevenXScripts, TheCheckFindsTheKnownFaultOfThe29Script) {
    test::PageFixture p(4);
    p.press("按钮_安装_生成2x");
    ASSERT_FALSE(p.state.output().empty());
    EXPECT_NE(problem_list(p.state.output()).find(": unknown argument \"primary-dns\" for \"/ip dns set\""),
              std::string::npos)
        << p.state.output();
}
