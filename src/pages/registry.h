// All generator pages, in menu order: the page list (page_list.def) makes them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_model.h"

namespace orvex::pages {

// What every standard page has: its id, the menu item that opens it, its
// caption, the caption of its input group, its output box and the control
// names of its four common buttons (copy, Winbox, terminal, web site).
struct Frame {
    std::string id;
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

// The pages in menu order; a page's index is its place there, from 1 (index
// 0 is the start page and has no entry). Everything that names a page for
// longer than a run (files, command lines, tests) uses its id.
const std::vector<Page>& all_pages();
const Page* find_page(int index);
// By id, else caption, else index (command lines written before pages had ids).
const Page* find_page(const std::string& id_caption_or_index);
// Whether the text can be a page id: lower-case ASCII letters and digits in
// words joined by single "_", starting with a letter.
bool valid_page_id(std::string_view id);

}  // namespace orvex::pages
