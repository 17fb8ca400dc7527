#include "pages/line_list.h"

#include <algorithm>

namespace orvex::line_list {

namespace {

const std::vector<std::string>& entry_keys(const PageState& s, std::string_view list_name) {
    return s.page().controls[static_cast<std::size_t>(s.page().find(list_name))].column_keys;
}

const Control& entry_control(const PageState& s, const std::string& key) {
    return s.page().controls[static_cast<std::size_t>(s.page().find(key))];
}

// A combo box's cell is the text of its chosen item.
std::string entry(const PageState& s, const std::string& key) {
    const Control& c = entry_control(s, key);
    if (c.kind != Kind::combo) return s.field(key);
    const int index = s.index(key);
    return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[static_cast<std::size_t>(index)] : "";
}

void set_entry(PageState& s, const std::string& key, const std::string& cell) {
    const Control& c = entry_control(s, key);
    if (c.kind != Kind::combo) {
        s.set_text(key, cell);
        return;
    }
    const auto item = std::find(c.items.begin(), c.items.end(), cell);
    s.at(key).index = item == c.items.end() ? 0 : static_cast<int>(item - c.items.begin());
}

Row entries(const PageState& s, std::string_view list_name) {
    Row row;
    for (const std::string& key : entry_keys(s, list_name)) row.push_back(entry(s, key));
    return row;
}

// ASCII letters only: GBK and UTF-8 multi-byte sequences have no case.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

bool has_selection(const ControlState& list) {
    return list.selected >= 0 && list.selected < static_cast<int>(list.rows.size());
}

// The column of the entry field `key`, or -1 when the list has none.
int column_of(const PageState& s, std::string_view list_name, std::string_view key) {
    const auto& keys = entry_keys(s, list_name);
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

std::string column_title(const PageState& s, std::string_view list_name, int column) {
    const auto& titles = s.page().controls[static_cast<std::size_t>(s.page().find(list_name))].items;
    std::string title = column < static_cast<int>(titles.size()) ? titles[static_cast<std::size_t>(column)] : "";
    title.erase(0, title.find_first_not_of(' '));
    return title;
}

// Whether `row` may go in at `at` (the list's end for a new row): a value in
// `column` that another row has already makes a second line on the same
// account or the same interface, so the user says yes to it first.
bool repeat_agreed(PageContext& c, std::string_view list_name, const Row& row, int column, int at,
                   const char* verb) {
    if (column < 0 || column >= static_cast<int>(row.size())) return true;
    const auto& rows = c.state.at(list_name).rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (static_cast<int>(r) == at || static_cast<int>(rows[r].size()) <= column) continue;
        const std::string& value = row[static_cast<std::size_t>(column)];
        if (!same_ignoring_case(rows[r][static_cast<std::size_t>(column)], value)) continue;
        const std::string text = "第" + std::to_string(r + 1) + "行的" + column_title(c.state, list_name, column) +
                                 "也是\"" + value + "\"。\r\n确定还要" + verb + "吗？";
        return c.dialogs().message(text, duplicate_title, style::yes_no | style::icon_question) == answer::yes;
    }
    return true;
}

}  // namespace

Action add_row(std::string list_name, std::string duplicate_text) {
    return [list_name = std::move(list_name), duplicate_text = std::move(duplicate_text)](PageContext& c) {
        Row row = entries(c.state, list_name);
        auto& rows = c.state.at(list_name).rows;
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
            return !r.empty() && !row.empty() && same_ignoring_case(r[0], row[0]);
        });
        if (known) {
            c.dialogs().message(duplicate_text, duplicate_title);
            return;
        }
        const int end = static_cast<int>(rows.size());
        if (!repeat_agreed(c, list_name, row, column_of(c.state, list_name, "wan_interface"), end, "添加"))
            return;
        c.state.at(list_name).rows.push_back(std::move(row));
    };
}

Action modify_row(std::string list_name) {
    return [list_name = std::move(list_name)](PageContext& c) {
        if (!has_selection(c.state.at(list_name))) {
            c.dialogs().message(nothing_selected_to_modify);
            return;
        }
        const int at = c.state.at(list_name).selected;
        Row row = entries(c.state, list_name);
        if (!repeat_agreed(c, list_name, row, 0, at, "修改") ||
            !repeat_agreed(c, list_name, row, column_of(c.state, list_name, "wan_interface"), at, "修改"))
            return;
        c.state.at(list_name).rows[static_cast<std::size_t>(at)] = std::move(row);
    };
}

Action delete_row(std::string list_name) {
    return [list_name = std::move(list_name)](PageContext& c) {
        ControlState& list = c.state.at(list_name);
        if (!has_selection(list)) {
            c.dialogs().message(nothing_selected);
            return;
        }
        list.rows.erase(list.rows.begin() + list.selected);
        list.selected = -1;  // the list view keeps no selection after removing the row
    };
}

Action fill_entries(std::string list_name) {
    return [list_name = std::move(list_name)](PageContext& c) {
        const ControlState& list = c.state.at(list_name);
        if (!has_selection(list)) return;
        const Row& row = list.rows[static_cast<std::size_t>(list.selected)];
        const auto& keys = entry_keys(c.state, list_name);
        for (std::size_t col = 0; col < keys.size() && col < row.size(); ++col)
            set_entry(c.state, keys[col], row[col]);
    };
}

bool has_two_rows(PageContext& context, std::string_view list_name) {
    const std::size_t count = context.state.at(list_name).rows.size();
    if (count >= 2) return true;
    context.dialogs().message(count == 0 ? no_rows : one_row, row_count_title);
    return false;
}

gen::LanFields lan_fields(const PageState& s) {
    return {
        .lan_interface = s.field("lan_interface"),
        .lan_ip = s.field("lan_ip"),
        .lan_mask = s.field("lan_mask"),
        .primary_dns = s.field("primary_dns"),
        .secondary_dns = s.field("secondary_dns"),
        .tcp_mss = s.field("tcp_mss"),
    };
}

void refresh_not_needed(PageContext& context) { context.dialogs().message(no_refresh_needed); }

}  // namespace orvex::line_list
