#include <gtest/gtest.h>

#include <set>

#include "pages/registry.h"
#include "support/recording.h"

using namespace orvex;

TEST(Registry, EveryPageHasItsIndexMenuItemOutputAndCommonButtons) {
    const auto& pages = pages::all_pages();
    ASSERT_FALSE(pages.empty());
    std::set<std::string> output_names;
    std::set<std::pair<std::string, std::string>> menu_items;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page& p = pages[i];
        EXPECT_EQ(p.index, static_cast<int>(i + 1));
        EXPECT_EQ(pages::find_page(p.index), &p);
        EXPECT_FALSE(p.menu_item.menu.empty()) << p.caption;
        EXPECT_FALSE(p.menu_item.caption.empty()) << p.caption;
        EXPECT_TRUE(menu_items.insert({p.menu_item.menu, p.menu_item.caption}).second) << p.caption;
        const int out = p.find(p.output_name);
        ASSERT_GE(out, 0) << p.caption;
        EXPECT_EQ(p.controls[static_cast<std::size_t>(out)].kind, Kind::output);
        output_names.insert(p.output_name);
        int common = 0;
        for (const Control& c : p.controls)
            if (c.kind == Kind::button && (c.caption == "复制生成脚本" || c.caption == "检查脚本" ||
                                           c.caption == "WINBOX连接器" || c.caption == "终端连接器" ||
                                           c.caption == "作者网站"))
                ++common;
        EXPECT_EQ(common, pages::common_button_count) << p.caption;
    }
    EXPECT_EQ(output_names.size(), pages.size());
    EXPECT_EQ(pages::find_page("端口映射")->index, 18);
    EXPECT_EQ(pages::find_page("7")->index, 7);
    EXPECT_EQ(pages::find_page(std::to_string(pages.size() + 1)), nullptr);
    EXPECT_EQ(pages::find_page(0), nullptr);
    EXPECT_EQ(pages::find_page("x"), nullptr);
}

TEST(Registry, ControlNamesAreUniqueWithinAPage) {
    for (const Page& p : pages::all_pages()) {
        std::set<std::string> names, keys;
        for (const Control& c : p.controls) {
            if (!c.name.empty()) {
                EXPECT_TRUE(names.insert(c.name).second) << p.caption << " " << c.name;
            }
            if (!c.key.empty()) {
                EXPECT_TRUE(keys.insert(c.key).second) << p.caption << " " << c.key;
            }
        }
    }
}

TEST(PageState, RadioBoxesInOneGroupExcludeEachOther) {
    Page page = pages::make_page({{"m", "i"}, "t", "g", "out", {"a", "b", "c", "d"}},
                                 {radio("r1", "", "one", true, "g"), radio("r2", "", "two", false, "g"),
                                  radio("r3", "", "other", true, "h")});
    PageState s(page);
    s.set_checked("r2", true);
    EXPECT_FALSE(s.checked("r1"));
    EXPECT_TRUE(s.checked("r2"));
    EXPECT_TRUE(s.checked("r3"));
}

TEST(RandomSource, FixedSeedRepeatsAndDrawsStayInRange) {
    Random a(42), b(42);
    a.reseed_for_press();
    b.reseed_for_press();
    std::vector<int> counts(7);
    for (int i = 0; i < 7000; ++i) {
        const auto x = a.below(7);
        ASSERT_EQ(x, b.below(7));
        ASSERT_LT(x, 7u);
        ++counts[x];
    }
    for (int c : counts) EXPECT_GT(c, 800);  // every value drawn, roughly evenly
}
