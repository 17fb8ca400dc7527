#include "pages/registry.h"

#include <iterator>
#include <mutex>
#include <stdexcept>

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

#define ORVEX_PAGE(id) Page id##_page();
#include "pages/page_list.def"
#undef ORVEX_PAGE

namespace {

struct Entry {
    std::string_view id;
    Page (*make)();
};

constexpr Entry entries[] = {
#define ORVEX_PAGE(id) {#id, id##_page},
#include "pages/page_list.def"
#undef ORVEX_PAGE
};
constexpr std::size_t page_count = std::size(entries);

// Every page has one place, made the first time it is asked for: a run of
// the command line that presses one page builds that page alone, and the
// window, which lists them all, builds them all once.
struct Slots {
    std::vector<Page> pages = std::vector<Page>(page_count);
    std::once_flag made[page_count];
};

Slots& slots() {
    static Slots s;
    return s;
}

const Page& page_at(std::size_t i) {
    Slots& s = slots();
    std::call_once(s.made[i], [&] {
        Page page = entries[i].make();
        if (page.id != entries[i].id)
            throw std::logic_error("page list entry " + std::string(entries[i].id) + " makes page " + page.id);
        page.index = static_cast<int>(i + 1);
        s.pages[i] = std::move(page);
    });
    return s.pages[i];
}

}  // namespace

const std::vector<Page>& all_pages() {
    for (std::size_t i = 0; i < page_count; ++i) page_at(i);
    return slots().pages;
}

const Page* find_page(int index) {
    if (index < 1 || index > static_cast<int>(page_count)) return nullptr;
    return &page_at(static_cast<std::size_t>(index - 1));
}

const Page* find_page(const std::string& id_caption_or_index) {
    for (std::size_t i = 0; i < page_count; ++i)
        if (entries[i].id == id_caption_or_index) return &page_at(i);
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
