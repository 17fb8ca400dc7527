/*
 * Holds the list of pages as a whole to its rules, rather than testing what single pages do. Apart
 * from the check on id spelling, the registry tests walk the shared list from all_pages or ask
 * find_page, and where they compare pages they compare addresses, so a lookup must return the
 * list's own element and not an equal copy. One test fixes the ids and their order, which also
 * fixes the numbers find_page accepts. The last test leaves the registry aside and builds a small
 * page of its own to check radio boxes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pages/carrier_label.h"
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
        // Indexes count from 1 in list order, so the page at position 0 has index 1 and 0 stands
        // for no page.
        EXPECT_EQ(p.index, static_cast<int>(i + 1));
        EXPECT_EQ(pages::find_page(p.index), &p);
        EXPECT_FALSE(p.menu_item.menu.empty()) << p.caption;
        EXPECT_FALSE(p.menu_item.caption.empty()) << p.caption;
        // The pair must be new, not the caption alone: two menus may each have an item of the same
        // caption.
        EXPECT_TRUE(menu_items.insert({p.menu_item.menu, p.menu_item.caption}).second) << p.caption;
        const int out = p.find(p.output_name);
        // Fatal, because the result is the subscript on the next line and a negative one would
        // turn into a huge size_t.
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
    EXPECT_EQ(pages::find_page(std::to_string(pages.size() + 1)), nullptr);
    EXPECT_EQ(pages::find_page(0), nullptr);
}

// Ids name pages in files, command lines and tests, so they stay put: each
// page keeps its id and the menu keeps its order.
TEST(Registry, PagesHaveUniqueIdsInMenuOrder) {
    const std::vector<std::string> menu_order = {
        "admin_account", "schedule", "system_tools", "single_line_static", "single_line_pppoe",
        "multi_line_static_balance", "multi_line_static_split", "multi_line_pppoe_balance",
        "multi_line_pppoe_split", "dual_line", "queues", "pcq_dynamic", "pcq_overall", "ping_limits",
        "arp_binding", "connection_limit", "app_blocking", "port_mapping", "port_ip_blocking",
        "keyword_blocking", "pptp_tunnel", "l2tp_tunnel", "pppoe_server", "pppoe_accounts", "ddns", "wireguard",
    };
    std::vector<std::string> ids;
    std::set<std::string> unique;
    for (const Page& p : pages::all_pages()) {
        ids.push_back(p.id);
        EXPECT_TRUE(pages::valid_page_id(p.id)) << p.caption << ": " << p.id;
        EXPECT_TRUE(unique.insert(p.id).second) << p.id;
        EXPECT_EQ(pages::find_page(p.id), &p) << p.id;
        EXPECT_EQ(pages::find_page(p.caption), &p) << p.id;
    }
    EXPECT_EQ(ids, menu_order);
}

// The numbers are places in the menu: 7 is the seventh id in menu_order. Blanks round a number are
// ignored, but an id has to match exactly, so the same blank before port_mapping finds nothing.
TEST(Registry, FindsAPageByIdCaptionOrIndex) {
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"port_mapping", "port_mapping"},
        {"端口映射", "port_mapping"},
        {"7", "multi_line_static_split"},  // command lines written before pages had ids
        {" 26 ", "wireguard"},
        {"Port_Mapping", nullptr},  // ids are matched as written
        {" port_mapping", nullptr},
        {"port", nullptr},
        {"x", nullptr},
        {"0", nullptr},
        {"", nullptr},
    };
    for (const auto& [name, id] : cases) {
        const Page* page = pages::find_page(name);
        if (!id) {
            EXPECT_EQ(page, nullptr) << name;
        } else {
            ASSERT_NE(page, nullptr) << name;
            EXPECT_EQ(page->id, id) << name;
        }
    }
}

// Digits are fine after the first character, as in a1, but not at the start, so an id can't be
// read as an index.
TEST(Registry, PageIdsAreLowerCaseAsciiWordsJoinedByUnderscores) {
    for (const char* good : {"queues", "multi_line_pppoe_balance", "l2tp_tunnel", "a1"})
        EXPECT_TRUE(pages::valid_page_id(good)) << good;
    for (const char* bad : {"", "_queues", "queues_", "multi__line", "Queues", "2tunnel", "dual-line", "dual line",
                            "队列", "page\x01"})
        EXPECT_FALSE(pages::valid_page_id(bad)) << bad;
}

// A control name finds one widget in the whole window, so no two pages share
// one. Two are named alike on every page that has them, on purpose: the
// script check button and the carrier lists' date label of the routing pages.
TEST(Registry, NoTwoPagesShareAControlName) {
    const std::set<std::string> shared = {pages::check_button_name, pages::carrier_lists_label_name};
    std::map<std::string, std::string> owner;  // control name -> page id
    for (const Page& p : pages::all_pages())
        for (const Control& c : p.controls) {
            if (c.name.empty() || shared.contains(c.name)) continue;
            // emplace leaves an existing entry alone, so at->second is the first page that had the
            // name. A repeat on that same page passes here and is caught by
            // ControlNamesAreUniqueWithinAPage.
            const auto [at, fresh] = owner.emplace(c.name, p.id);
            EXPECT_TRUE(fresh || at->second == p.id) << c.name << " on " << at->second << " and " << p.id;
        }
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
    // r3 starts checked in group h on the same page, so it shows that exclusion goes by group:
    // checking r2 clears r1 in g and leaves r3.
    Page page = pages::make_page({"t", {"m", "i"}, "t", "g", "out", {"a", "b", "c", "d"}},
                                 {radio("r1", "", "one", true, "g"), radio("r2", "", "two", false, "g"),
                                  radio("r3", "", "other", true, "h")});
    PageState s(page);
    s.set_checked("r2", true);
    EXPECT_FALSE(s.checked("r1"));
    EXPECT_TRUE(s.checked("r2"));
    EXPECT_TRUE(s.checked("r3"));
}

