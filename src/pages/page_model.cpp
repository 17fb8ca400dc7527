#include "pages/page_model.h"

#include <algorithm>
#include <stdexcept>

#include "text/text.h"

namespace orvex {

std::string_view kind_name(Kind kind) {
    switch (kind) {
        case Kind::edit: return "edit";
        case Kind::check: return "check";
        case Kind::radio: return "radio";
        case Kind::combo: return "combo";
        case Kind::list: return "list";
        case Kind::button: return "button";
        case Kind::output: return "output";
        case Kind::label: return "label";
        case Kind::qr: return "qr";
    }
    return "label";
}

Control qr_view(std::string name) {
    Control c;
    c.name = std::move(name);
    c.kind = Kind::qr;
    return c;
}

Control edit(std::string name, std::string key, std::string caption, std::string initial) {
    Control c;
    c.name = std::move(name);
    c.kind = Kind::edit;
    c.key = std::move(key);
    c.caption = std::move(caption);
    c.initial = std::move(initial);
    return c;
}

Control check(std::string name, std::string key, std::string caption, bool checked) {
    Control c;
    c.name = std::move(name);
    c.kind = Kind::check;
    c.key = std::move(key);
    c.caption = std::move(caption);
    c.initial = checked ? "1" : "0";
    return c;
}

Control radio(std::string name, std::string key, std::string caption, bool checked,
              std::string radio_group) {
    Control c = check(std::move(name), std::move(key), std::move(caption), checked);
    c.kind = Kind::radio;
    c.radio_group = std::move(radio_group);
    return c;
}

Control combo(std::string name, std::string key, std::string caption,
              std::vector<std::string> items, int index) {
    Control c;
    c.name = std::move(name);
    c.kind = Kind::combo;
    c.key = std::move(key);
    c.caption = std::move(caption);
    c.items = std::move(items);
    c.initial = std::to_string(index);
    return c;
}

Control list(std::string name, std::vector<std::string> columns,
             std::vector<std::string> fields) {
    Control c;
    c.name = std::move(name);
    c.kind = Kind::list;
    c.items = std::move(columns);
    c.column_keys = std::move(fields);
    return c;
}

Control button(std::string name, std::string caption, Action action) {
    Control c;
    c.name = std::move(name);
    c.kind = Kind::button;
    c.caption = std::move(caption);
    c.on_event = std::move(action);
    return c;
}

Control label(std::string text) {
    Control c;
    c.kind = Kind::label;
    c.caption = std::move(text);
    return c;
}

void Page::index_controls() {
    lookup_.clear();
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        const Control& c = controls[static_cast<std::size_t>(i)];
        if (!c.name.empty()) lookup_.emplace(c.name, i);
        if (!c.key.empty()) lookup_.emplace(c.key, i);  // a name wins over a key
    }
}

int Page::find(std::string_view name_or_key) const {
    const auto it = lookup_.find(std::string(name_or_key));
    return it == lookup_.end() ? -1 : it->second;
}

PageState::PageState(const Page& page) : page_(&page) {
    states_.reserve(page.controls.size());
    for (const Control& c : page.controls) {
        ControlState s;
        s.enabled = c.enabled;
        s.left = c.left;
        switch (c.kind) {
            case Kind::edit: s.text = c.initial; break;
            case Kind::check:
            case Kind::radio: s.checked = c.initial == "1"; break;
            case Kind::combo: s.index = static_cast<int>(text::read_integer(c.initial)); break;
            default: break;
        }
        states_.push_back(std::move(s));
    }
    output_index_ = page.find(page.output_name);
    if (output_index_ < 0) throw std::logic_error("page without output box: " + page.caption);
}

ControlState& PageState::at(std::string_view name_or_key) {
    const int i = page_->find(name_or_key);
    if (i < 0) throw std::out_of_range("no control " + std::string(name_or_key));
    return at(i);
}

const ControlState& PageState::at(std::string_view name_or_key) const {
    return const_cast<PageState*>(this)->at(name_or_key);
}

std::string PageState::field(std::string_view key) const {
    note_read(key);
    return text::trimmed(at(key).text);
}

const std::string& PageState::raw(std::string_view key) const {
    note_read(key);
    return at(key).text;
}

void PageState::note_read(std::string_view name_or_key) const {
    if (read_log_) read_log_->insert(page_->find(name_or_key));
}

void PageState::set_checked(std::string_view key, bool value) {
    const int i = page_->find(key);
    if (i < 0) throw std::out_of_range("no control " + std::string(key));
    const Control& c = page_->controls[static_cast<std::size_t>(i)];
    if (c.kind == Kind::radio && value) {
        for (std::size_t j = 0; j < page_->controls.size(); ++j)
            if (page_->controls[j].kind == Kind::radio &&
                page_->controls[j].radio_group == c.radio_group)
                states_[j].checked = false;
    }
    at(i).checked = value;
}

namespace {

std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first edit box whose text cannot stand, with why.
std::optional<std::string> page_problem(const PageState& state) {
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const Control& c = page.controls[i];
        if (c.kind != Kind::edit) continue;
        if (auto problem = value_problem(c, state.at(static_cast<int>(i)).text)) return problem;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> value_problem(const Control& c, std::string_view value) {
    if (c.kind != Kind::edit) return std::nullopt;
    std::string name = c.caption.empty() ? c.key : c.caption;
    if (name.ends_with(":")) name.pop_back();
    const std::string what = "\"" + name + "\"";
    const std::size_t bound = c.multiline ? max_text_chars : max_line_chars;
    if (characters(value) > bound)
        return what + "的内容太长,最多 " + std::to_string(bound) + " 个字符。";
    if (!c.multiline && value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return what + "只能填写一行,不能含有换行符或空字符。";
    if (c.counting && text::read_integer(value) < 0) return what + "不能是负数。";
    return std::nullopt;
}

// A press works only on values a person could have typed: anything else is
// refused before it can grow a script beyond every bound.
void run_event(const Control& control, PageContext& context) {
    if (!control.on_event) return;
    if (control.kind == Kind::button) {
        if (const auto problem = page_problem(context.state)) {
            context.dialogs().message(*problem, standard_title, style::icon_warning);
            return;
        }
    }
    const std::string before = control.families.empty() ? std::string() : context.state.output();
    control.on_event(context);
    if (!control.families.empty() && context.state.output() != before)
        context.state.output_families = control.families;
}

}  // namespace orvex
