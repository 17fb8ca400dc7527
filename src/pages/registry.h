// All generator pages, 1 to 25, in menu order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pages/page_model.h"

namespace orvex::pages {

// What every standard page has: its caption, the caption of its input group,
// its output box and the control names of its four common buttons (copy,
// Winbox, terminal, web site).
struct Frame {
    int index;
    std::string caption;
    std::string group_caption;
    std::string output_name;
    std::array<std::string, 4> common_buttons;
};

// The buttons beside every output box: the four of the Frame and the
// script check, named alike on every page.
inline constexpr int common_button_count = 5;
inline constexpr const char* check_button_name = "按钮_检查脚本";

// The page with its own controls followed by the output box and the common
// buttons: copy, check, Winbox, terminal, web site.
Page make_page(Frame frame, std::vector<Control> controls);

// Pages by index 1..25; index 0 is the start page and has no entry.
const std::vector<Page>& all_pages();
const Page* find_page(int index);
const Page* find_page(const std::string& caption_or_index);

Page page_01();
Page page_02();
Page page_03();
Page page_04();
Page page_05();
Page page_06();
Page page_07();
Page page_08();
Page page_09();
Page page_10();
Page page_11();
Page page_12();
Page page_13();
Page page_14();
Page page_15();
Page page_16();
Page page_17();
Page page_18();
Page page_19();
Page page_20();
Page page_21();
Page page_22();
Page page_23();
Page page_24();
Page page_25();
Page page_26();

}  // namespace orvex::pages
