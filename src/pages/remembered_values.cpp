#include "pages/remembered_values.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "text/text.h"

// The file is lines of UTF-8 text:
//   [page id]          (or the page caption, in files of older versions)
//   key=value          an edit's text, "1"/"0" for a box, a combo's item index
//   key[]=cell<TAB>cell one list row, in column order, one line per row
// Line breaks, tabs, "\", "=", "[", "]", ";" and NUL inside keys and values are
// written as backslash escapes, so every entry stays on one line and a
// value never reads as a section, a comment or a separator.

namespace orvex::remembered {

namespace {

constexpr std::string_view row_suffix = "[]";
constexpr char cell_separator = '\t';

std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        switch (ch) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            case '=': out += "\\="; break;
            case '[': out += "\\["; break;
            case ']': out += "\\]"; break;
            case ';': out += "\\;"; break;
            default: out += ch;
        }
    }
    return out;
}

// Undoes escape; nothing for an unknown escape or a lone trailing "\".
std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\': case '=': case '[': case ']': case ';': out += s[i]; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// Well-formed UTF-8: what the widgets show is what was written.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size() || (length == 2 && b < 0xC2)) return false;
        std::uint32_t code = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool kept(const Control& c) {
    switch (c.kind) {
        case Kind::edit: return !c.holds_secret;
        case Kind::check:
        case Kind::radio:
        case Kind::combo:
        case Kind::list: return true;
        default: return false;
    }
}

// The entry field of each list column, or nullptr where it has none.
std::vector<const Control*> column_fields(const Page& page, const Control& list) {
    std::vector<const Control*> fields(list.items.size(), nullptr);
    for (std::size_t col = 0; col < fields.size() && col < list.column_keys.size(); ++col) {
        const int i = page.find(list.column_keys[col]);
        if (i >= 0) fields[col] = &page.controls[static_cast<std::size_t>(i)];
    }
    return fields;
}

void write_entry(std::string& out, std::string_view key, std::string_view value) {
    out += escape(key);
    out += '=';
    out += escape(value);
    out += text::crlf;
}

// One row: cells escaped one by one, so a tab inside a cell stays a cell's
// tab; a cell whose entry field holds a secret is left empty.
std::string row_value(const std::vector<std::string>& row, const std::vector<const Control*>& fields) {
    std::string value;
    for (std::size_t col = 0; col < row.size(); ++col) {
        if (col > 0) value += cell_separator;
        const bool secret = col < fields.size() && fields[col] && fields[col]->holds_secret;
        if (!secret) value += escape(row[col]);
    }
    return value;
}

void write_page(std::string& out, const PageState& state) {
    const Page& page = state.page();
    out += "[" + escape(page_key(page)) + "]";
    out += text::crlf;
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const Control& c = page.controls[i];
        const std::string key = control_key(c);
        if (key.empty()) continue;
        const ControlState& s = state.at(static_cast<int>(i));
        switch (c.kind) {
            case Kind::edit: write_entry(out, key, s.text); break;
            case Kind::check:
            case Kind::radio: write_entry(out, key, s.checked ? "1" : "0"); break;
            case Kind::combo: write_entry(out, key, std::to_string(s.index)); break;
            case Kind::list: {
                const auto fields = column_fields(page, c);
                for (const auto& row : s.rows) {
                    // Rows are written escaped cell by cell, not as one value.
                    out += escape(key) + std::string(row_suffix) + "=" + row_value(row, fields);
                    out += text::crlf;
                }
                break;
            }
            default: break;
        }
    }
}

// ---- reading ----

std::optional<int> read_index(std::string_view value) {
    int n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
    return n;
}

std::optional<bool> read_box(std::string_view value) {
    if (value == "1") return true;
    if (value == "0") return false;
    return std::nullopt;
}

// The cells of one row, or nothing when the row does not fit the list:
// the wrong number of cells, or a cell its entry field could not hold. A
// secret column's cell reads as empty whatever the text says.
std::optional<std::vector<std::string>> read_row(std::string_view raw, const Page& page, const Control& list) {
    const auto fields = column_fields(page, list);
    std::vector<std::string> row;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(raw.find(cell_separator, start), raw.size());
        auto cell = unescape(raw.substr(start, end - start));
        if (!cell || !valid_utf8(*cell)) return std::nullopt;
        row.push_back(std::move(*cell));
        if (end == raw.size()) break;
        start = end + 1;
    }
    if (row.size() != list.items.size()) return std::nullopt;
    static const Control single_line = edit("", "", "", "");  // a column without an entry field
    for (std::size_t col = 0; col < row.size(); ++col) {
        if (value_problem(fields[col] ? *fields[col] : single_line, row[col])) return std::nullopt;
        if (fields[col] && fields[col]->holds_secret) row[col].clear();
    }
    return row;
}

// One page's entries as the text gives them, before any is applied: a list
// named in the text gets exactly the rows the text has for it.
struct PageEntries {
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::vector<std::string_view>, std::less<>> rows;  // as written
};

// A control of the page by its key in the file.
class KeyIndex {
public:
    explicit KeyIndex(const Page& page) {
        for (std::size_t i = 0; i < page.controls.size(); ++i) {
            std::string key = control_key(page.controls[i]);
            if (!key.empty()) by_key_.emplace(std::move(key), static_cast<int>(i));
        }
    }
    int find(std::string_view key) const {
        const auto it = by_key_.find(key);
        return it == by_key_.end() ? -1 : it->second;
    }

private:
    std::map<std::string, int, std::less<>> by_key_;
};

void apply_value(PageState& state, int index, std::string_view value) {
    const Control& c = state.page().controls[static_cast<std::size_t>(index)];
    ControlState& s = state.at(index);
    switch (c.kind) {
        case Kind::edit:
            if (valid_utf8(value) && !value_problem(c, value)) s.text = value;
            break;
        case Kind::check:
            if (const auto box = read_box(value)) s.checked = *box;
            break;
        case Kind::combo:
            if (const auto item = read_index(value); item && *item >= 0 && *item < static_cast<int>(c.items.size()))
                s.index = *item;
            break;
        default: break;  // radio boxes go by group, lists by row
    }
}

// Each radio group takes the text's boxes only when exactly one box of the
// group ends up checked.
void apply_radio_groups(PageState& state, const PageEntries& entries, const KeyIndex& keys) {
    const Page& page = state.page();
    const auto control = [&](int i) -> const Control& { return page.controls[static_cast<std::size_t>(i)]; };
    std::map<std::string, std::map<int, bool>> groups;  // radio group -> box -> checked
    for (const auto& [key, value] : entries.values) {
        const int i = keys.find(key);
        if (i < 0 || control(i).kind != Kind::radio) continue;
        if (const auto box = read_box(value)) groups[control(i).radio_group][i] = *box;
    }
    for (auto& [group, boxes] : groups) {
        for (int i = 0; i < static_cast<int>(page.controls.size()); ++i)
            if (control(i).kind == Kind::radio && control(i).radio_group == group)
                boxes.emplace(i, state.at(i).checked);  // boxes the text leaves out keep theirs
        if (std::count_if(boxes.begin(), boxes.end(), [](const auto& b) { return b.second; }) != 1) continue;
        for (const auto& [i, box] : boxes) state.at(i).checked = box;
    }
}

void apply_rows(PageState& state, const PageEntries& entries, const KeyIndex& keys) {
    const Page& page = state.page();
    for (const auto& [key, rows] : entries.rows) {
        const int i = keys.find(key);
        if (i < 0 || page.controls[static_cast<std::size_t>(i)].kind != Kind::list) continue;
        ControlState& list = state.at(i);
        list.rows.clear();
        list.selected = -1;
        for (std::string_view raw : rows)
            if (auto row = read_row(raw, page, page.controls[static_cast<std::size_t>(i)]))
                list.rows.push_back(std::move(*row));
    }
}

void apply_page(PageState& state, const PageEntries& entries) {
    const KeyIndex keys(state.page());
    for (const auto& [key, value] : entries.values)
        if (const int i = keys.find(key); i >= 0) apply_value(state, i, value);
    apply_radio_groups(state, entries, keys);
    apply_rows(state, entries, keys);
}

// The position of the first "=" that is not escaped, or npos.
std::size_t separator_at(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') ++i;
        else if (line[i] == '=') return i;
    }
    return std::string_view::npos;
}

// Adds one "key=value" or "key[]=row" line to the page's entries; a line
// that is neither is skipped.
void add_entry(PageEntries& entries, std::string_view line) {
    const std::size_t at = separator_at(line);
    if (at == std::string_view::npos) return;
    std::string_view raw_key = line.substr(0, at);
    const std::string_view value = line.substr(at + 1);
    // Brackets inside a key are escaped: bare ones can only mark a row.
    const bool row = raw_key.ends_with(row_suffix);
    if (row) raw_key.remove_suffix(row_suffix.size());
    const auto key = unescape(raw_key);
    if (!key || key->empty()) return;
    if (row) {
        entries.rows[*key].push_back(value);
    } else if (auto v = unescape(value)) {
        entries.values[*key] = std::move(*v);
    }
}

// Every known page's entries in the text, by page key; a later value wins.
std::map<std::string, PageEntries, std::less<>> parse(std::string_view text,
                                                      const std::set<std::string, std::less<>>& pages) {
    std::map<std::string, PageEntries, std::less<>> entries;
    PageEntries* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() != '[') {
            if (current) add_entry(*current, line);
            continue;
        }
        current = nullptr;  // entries under an unknown or malformed section are skipped
        const auto key = line.ends_with(']') ? unescape(line.substr(1, line.size() - 2)) : std::nullopt;
        if (key && pages.contains(*key)) current = &entries[*key];
    }
    return entries;
}

}  // namespace

const std::string& page_key(const Page& page) { return page.id; }

std::string control_key(const Control& control) {
    if (!kept(control)) return {};
    return control.key.empty() ? control.name : control.key;
}

std::string to_text(std::span<const PageState> states) {
    std::string out = "; Orvex: the values of every page, kept between runs";
    out += text::crlf;
    for (const PageState& state : states) write_page(out, state);
    return out;
}

void apply_text(std::string_view text, std::span<PageState> states) {
    if (text.size() > max_file_bytes) return;
    std::set<std::string, std::less<>> pages;
    for (const PageState& s : states) {
        pages.insert(page_key(s.page()));
        pages.insert(s.page().caption);
    }
    const auto entries = parse(text, pages);
    for (PageState& s : states) {
        auto it = entries.find(page_key(s.page()));
        if (it == entries.end()) it = entries.find(s.page().caption);
        if (it != entries.end()) apply_page(s, it->second);
    }
}

std::string settings_text(std::span<const std::pair<std::string, std::string>> settings) {
    std::string out = "[" + escape(window_section) + "]";
    out += text::crlf;
    for (const auto& [key, value] : settings) write_entry(out, key, value);
    return out;
}

std::optional<std::string> setting(std::string_view text, std::string_view key) {
    if (text.size() > max_file_bytes) return std::nullopt;
    const auto entries = parse(text, {std::string(window_section)});
    const auto section = entries.find(window_section);
    if (section == entries.end()) return std::nullopt;
    const auto value = section->second.values.find(key);
    if (value == section->second.values.end()) return std::nullopt;
    return value->second;
}

PageState defaults_of(const PageState& state) {
    PageState defaults(state.page());
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i)
        if (page.controls[i].kind == Kind::output || page.controls[i].kind == Kind::qr)
            defaults.at(static_cast<int>(i)) = state.at(static_cast<int>(i));
    return defaults;
}

}  // namespace orvex::remembered
