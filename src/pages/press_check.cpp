#include "pages/press_check.h"

#include <algorithm>

#include "text/text.h"

namespace orvex {

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

bool digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }

// Whether the script reads this text as the number it shows.
bool reads_as_shown(ValueKind kind, std::string_view s) {
    if (kind != ValueKind::rate) return digits(s);
    const auto dot = s.find('.');
    return dot == std::string_view::npos ? digits(s) : digits(s.substr(0, dot)) && digits(s.substr(dot + 1));
}

bool is_number_kind(ValueKind kind) {
    return kind == ValueKind::number || kind == ValueKind::rate || kind == ValueKind::port;
}

// Number fields whose text the script writes as it stands: the TCP MSS takes
// RouterOS's own word (clamp-to-pmtu) and an empty value for "no clamp".
bool written_as_typed(const Control& c) { return c.key == "tcp_mss"; }

bool writes_script(const Control& button) {
    return button.kind == Kind::button && !button.families.empty() && !button.notice_only;
}

bool writes_current(const Control& button) {
    return button.families.contains(gen::Family::v6) || button.families.contains(gen::Family::v7);
}

std::string how_read(std::string_view text) {
    return text::write_number(text::read_number(text));
}

}  // namespace

std::string field_name(const Control& field) {
    std::string name = text::trimmed(field.caption);
    for (const std::string_view colon : {":", "："})
        if (name.ends_with(colon)) name.resize(name.size() - colon.size());
    name = text::trimmed(name);
    if (name.empty()) name = field.key.empty() ? field.name : field.key;
    return name;
}

bool sees(const Control& button, const Control& field) {
    if (field.kind == Kind::list) return button.group.empty();
    const std::string& g = field.group;
    return g.empty() || button.group == g ||
           (button.group.starts_with(g) && button.group[g.size()] == group_separator);
}

std::vector<PressProblem> misread_numbers(const Control& button, const PageState& state) {
    std::vector<PressProblem> out;
    if (!writes_script(button) || !writes_current(button)) return out;
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const Control& c = page.controls[i];
        const ControlState& s = state.at(static_cast<int>(i));
        if (c.kind != Kind::edit || !is_number_kind(c.value_kind) || written_as_typed(c) || c.not_read || !s.enabled ||
            !sees(button, c))
            continue;
        const std::string value = text::trimmed(s.text);
        if (value.empty() && !c.must_fill) continue;
        if (reads_as_shown(c.value_kind, value)) continue;
        const std::string reason = value.empty() ? "为空，脚本会把它读作 0"
                                                 : "的值 \"" + value + "\" 不是数字，脚本会把它读作 " + how_read(value);
        out.push_back({field_name(c), c.key, reason});
    }
    return out;
}

std::vector<PressProblem> missing_secrets(const Control& button, const PageState& state) {
    std::vector<PressProblem> out;
    if (!writes_script(button)) return out;
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const Control& c = page.controls[i];
        const ControlState& s = state.at(static_cast<int>(i));
        if (!s.enabled || !sees(button, c)) continue;
        if (c.kind == Kind::edit && c.holds_secret && c.must_fill && text::trimmed(s.text).empty()) {
            out.push_back({field_name(c), c.key, "需重新输入"});
            continue;
        }
        if (c.kind != Kind::list) continue;
        for (std::size_t col = 0; col < c.column_keys.size(); ++col) {
            const int f = page.find(c.column_keys[col]);
            if (f < 0 || !page.controls[static_cast<std::size_t>(f)].holds_secret) continue;
            std::string rows;
            for (std::size_t r = 0; r < s.rows.size(); ++r)
                if (col < s.rows[r].size() && s.rows[r][col].empty())
                    rows += (rows.empty() ? "" : "、") + std::to_string(r + 1);
            if (!rows.empty())
                out.push_back({field_name(page.controls[static_cast<std::size_t>(f)]), c.column_keys[col],
                               "第 " + rows + " 行需重新输入 (密码不会保存，重启后需再次填写)"});
        }
    }
    return out;
}

bool out_of_bounds(const PageState& state) {
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i)
        if (page.controls[i].kind == Kind::edit && value_problem(page.controls[i], state.at(static_cast<int>(i)).text))
            return true;
    return false;
}

std::optional<std::string> press_refusal(const Control& button, const PageState& state) {
    if (out_of_bounds(state)) return std::nullopt;
    std::vector<PressProblem> problems = missing_secrets(button, state);
    const std::vector<PressProblem> numbers = misread_numbers(button, state);
    problems.insert(problems.end(), numbers.begin(), numbers.end());
    if (problems.empty()) return std::nullopt;
    std::string text = "无法生成脚本，请先修改以下字段:";
    for (const PressProblem& p : problems)
        text += "\r\n字段: " + p.field + (p.key.empty() ? "" : " (" + p.key + ")") + " " + p.reason;
    return text;
}

}  // namespace orvex
