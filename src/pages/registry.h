// All generator pages, in menu order: the page list (page_list.def) makes them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pages/page_model.h"

namespace orvex::pages {

// What every standard page has: the menu item that opens it, its caption,
// the caption of its input group, its output box and the control names of
// its four common buttons (copy, Winbox, terminal, web site).
struct Frame {
    MenuItem menu_item;
    std::string caption;
    std::string group_caption;
    std::string output_name;
    std::array<std::string, 4> common_buttons;
    Action on_start = {};  // the page's start-up, if it has one
};

// The buttons beside every output box: the four of the Frame and the
// script check, named alike on every page.
inline constexpr int common_button_count = 5;
inline constexpr const char* check_button_name = "按钮_检查脚本";

// The page with its own controls followed by the output box and the common
// buttons: copy, check, Winbox, terminal, web site.
Page make_page(Frame frame, std::vector<Control> controls);

// Pages by index, from 1 in list order; index 0 is the start page and has no entry.
const std::vector<Page>& all_pages();
const Page* find_page(int index);
const Page* find_page(const std::string& caption_or_index);

}  // namespace orvex::pages
