#include "pages/registry.h"

#include <iterator>

#include "pages/common_actions.h"
#include "text/text.h"

namespace orvex::pages {

Page make_page(Frame frame, std::vector<Control> controls) {
    Page page;
    page.id = std::move(frame.id);
    page.menu_item = std::move(frame.menu_item);
    page.caption = std::move(frame.caption);
    page.group_caption = std::move(frame.group_caption);
    page.output_name = frame.output_name;
    page.on_start = std::move(frame.on_start);
    page.controls = std::move(controls);

    Control output;
    output.name = frame.output_name;
    output.kind = Kind::output;
    page.controls.push_back(std::move(output));

    const auto& b = frame.common_buttons;
    page.controls.push_back(button(b[0], "复制生成脚本", common::copy_script));
    page.controls.push_back(button(check_button_name, "检查脚本", common::check_script));
    page.controls.push_back(
        button(b[1], "WINBOX连接器", [](PageContext& c) { common::start_winbox(c.env); }));
    page.controls.push_back(
        button(b[2], "终端连接器", [](PageContext& c) { common::start_terminal(c.env); }));
    page.controls.push_back(
        button(b[3], "作者网站", [](PageContext& c) { common::open_site(c.env); }));
    page.index_controls();
    return page;
}

#define ORVEX_PAGE(maker) Page maker();
#include "pages/page_list.def"
#undef ORVEX_PAGE

const std::vector<Page>& all_pages() {
    // Moved in one by one: a braced list would copy every page once more.
    static const std::vector<Page> pages = [] {
        Page (*const makers[])() = {
#define ORVEX_PAGE(maker) maker,
#include "pages/page_list.def"
#undef ORVEX_PAGE
        };
        std::vector<Page> all;
        all.reserve(std::size(makers));
        for (auto make : makers) {
            all.push_back(make());
            all.back().index = static_cast<int>(all.size());
        }
        return all;
    }();
    return pages;
}

const Page* find_page(int index) {
    const auto& pages = all_pages();
    if (index < 1 || index > static_cast<int>(pages.size())) return nullptr;
    return &pages[static_cast<std::size_t>(index - 1)];
}

const Page* find_page(const std::string& id_caption_or_index) {
    for (const Page& p : all_pages())
        if (p.id == id_caption_or_index) return &p;
    for (const Page& p : all_pages())
        if (p.caption == id_caption_or_index) return &p;
    const std::string t = text::trimmed(id_caption_or_index);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return nullptr;
    if (t.size() > 3) return nullptr;
    return find_page(std::stoi(t));
}

bool valid_page_id(std::string_view id) {
    if (id.empty() || id.front() < 'a' || id.front() > 'z' || id.back() == '_') return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char ch = id[i];
        const bool word = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!word && (ch != '_' || id[i - 1] == '_')) return false;
    }
    return true;
}

}  // namespace orvex::pages
