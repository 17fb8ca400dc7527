// The page model: what a page holds, declared as data, and the state an
// action works on. Both the window and the command line drive pages only
// through this layer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generators/family.h"
#include "qr/qr_code.h"
#include "runtime/environment.h"
#include "runtime/press_bounds.h"

namespace orvex {

// Pages, the window and the command line name the runtime's pieces as
// their own: they are the page's world.
using runtime::Date;
using runtime::Desktop;
using runtime::Dialogs;
using runtime::Environment;
using runtime::InputBox;
using runtime::MessageBox;
using runtime::Random;
using runtime::max_line_chars;
using runtime::max_output_bytes;
using runtime::max_text_chars;
using runtime::standard_title;
namespace answer = runtime::answer;
namespace style = runtime::style;

// `qr`: a client picker with the QR code of the picked client's text; its
// rows are {name, text}, never shown as text and never remembered.
enum class Kind { edit, check, radio, combo, list, button, output, label, qr };
std::string_view kind_name(Kind kind);

// What an edit box's value is, when it has a known form; the window and the
// command line warn about values that do not have it (value_check.h).
enum class ValueKind {
    none,
    ipv4,           // 192.168.0.1
    ipv4_head,      // the first three parts of an address: 192.168.0
    mask,           // 255.255.255.0 or a prefix length
    network,        // an address, with or without /prefix
    network_list,   // networks separated by commas
    range,          // address ranges, addresses or networks, separated by commas
    mac,            // 00:0C:29:12:34:56 or 00-0C-29-12-34-56
    port,           // one port, 1 to 65535
    ports,          // ports and port ranges separated by commas: 80,8000-8080
    number,         // a whole number, no sign
    rate,           // a number, decimals allowed: 100 or 12.5
    time,           // a duration: 00:00:30, 1d 00:00:00, 30s, 1h30m
    clock,          // a time of day: 07:30:00, or startup
    date,           // year/month/day: 1970/01/01
};

struct PageContext;
using Action = std::function<void(PageContext&)>;

// One control of a page. `caption` is the label before an edit, combo or
// list, the caption of a check box, radio box or button, or the text of a
// label. `group` names the group box the control sits in ("" is the page's
// input group; sub_group("A", "B") is the sub-group B inside A).
struct Control {
    std::string name;  // documented control name, the widget's objectName
    Kind kind = Kind::label;
    std::string key;   // field key, empty when the control has none
    std::string caption;
    std::string initial;  // edit: text; check/radio: "1"/"0"; combo: index
    std::vector<std::string> items;  // combo items, list column titles
    std::vector<std::string> column_keys;  // list: field key of each column's entry field
    std::string hint;
    std::string group;
    std::string radio_group;
    bool multiline = false;
    bool counting = false;  // edit: a number of things, never negative
    bool enabled = true;
    bool same_row = false;
    bool row_start = false;  // begins a row of its own, even in a run of buttons
    int left = -1;  // label indent in pixels, -1 for the layout's own
    Action on_event;  // button press, check/radio click, combo change, list row change
    bool holds_secret = false;  // edit: a password, never written to disk
    ValueKind value_kind = ValueKind::none;  // edit: the form its value has, checked as typed
    bool must_fill = false;  // edit: a script cannot do without it, so empty is flagged
    bool not_read = false;  // a field shown for its look that no script reads
    // button: the release families whose script it writes, or stands for when
    // it only explains why that family has none; empty for other buttons.
    gen::Families families;
    bool notice_only = false;  // button: stands for its family's script with a notice, writes none

    Control&& in(std::string g) && { group = std::move(g); return std::move(*this); }
    Control&& with_hint(std::string h) && { hint = std::move(h); return std::move(*this); }
    Control&& disabled() && { enabled = false; return std::move(*this); }
    Control&& beside() && { same_row = true; return std::move(*this); }
    Control&& new_row() && { row_start = true; return std::move(*this); }
    Control&& multi() && { multiline = true; return std::move(*this); }
    Control&& count() && { counting = true; return std::move(*this); }
    Control&& indent(int px) && { left = px; return std::move(*this); }
    Control&& on(Action a) && { on_event = std::move(a); return std::move(*this); }
    Control&& named(std::string n) && { name = std::move(n); return std::move(*this); }
    Control&& secret() && { holds_secret = true; return std::move(*this); }
    Control&& of(ValueKind k) && { value_kind = k; return std::move(*this); }
    Control&& required() && { must_fill = true; return std::move(*this); }
    Control&& unread() && { not_read = true; return std::move(*this); }
    Control&& family(gen::Families f) && { families = f; return std::move(*this); }
    Control&& notice() && { notice_only = true; return std::move(*this); }
};

// The group path of sub-group `child` inside `parent`. Titles may hold any
// character, "/" included, so the parts are joined with a control character.
inline constexpr char group_separator = '\x1f';
inline std::string sub_group(const std::string& parent, const std::string& child) {
    return parent + group_separator + child;
}

// Why value cannot stand in the edit box c (too long, a line break or NUL
// in a single line, a negative count), or nothing when it can.
std::optional<std::string> value_problem(const Control& c, std::string_view value);

// Declaration helpers, so a page file reads like the page's table.
Control edit(std::string name, std::string key, std::string caption, std::string initial);
Control check(std::string name, std::string key, std::string caption, bool checked);
Control radio(std::string name, std::string key, std::string caption, bool checked,
              std::string radio_group);
Control combo(std::string name, std::string key, std::string caption,
              std::vector<std::string> items, int index = 0);
// A line list (see pages/line_list.h). Columns are the column titles; their entry fields are given by field key
// with `fields` in column order (empty when the list has no entry fields).
Control list(std::string name, std::vector<std::string> columns,
             std::vector<std::string> fields = {});
Control button(std::string name, std::string caption, Action action);
Control label(std::string text);
Control qr_view(std::string name);

// Where a page is opened from: the title of its menu and the item's caption.
struct MenuItem {
    std::string menu;
    std::string caption;
};

struct Page {
    std::string id;             // stable name: lower-case ASCII words joined by "_"
    int index = 0;              // its position in the page list, from 1
    std::string caption;        // the page caption, never shown
    MenuItem menu_item;         // the menu item that opens it
    std::string group_caption;  // caption of the input group (or frame)
    std::string output_name;    // the page's output box
    std::string output_note;    // shown on the output box's frame, "" for none
    std::vector<Control> controls;
    // What start-up does to the page once the update check let the program
    // go on; empty for most pages.
    Action on_start;

    // Index of the control with this control name or field key, or -1.
    int find(std::string_view name_or_key) const;
    void index_controls();  // builds the lookup; call once after filling

private:
    std::unordered_map<std::string, int> lookup_;
};

struct ControlState {
    std::string text;       // edit and output boxes (CR LF line breaks)
    bool checked = false;   // check and radio boxes
    int index = 0;          // combo boxes
    bool enabled = true;
    int left = -1;
    std::vector<std::vector<std::string>> rows;  // line lists, column order
    int selected = -1;      // line lists: selected row, -1 for none

    bool operator==(const ControlState&) const = default;
};

// The values of a page's controls at one moment.
class PageState {
public:
    explicit PageState(const Page& page);  // every control at its default

    const Page& page() const { return *page_; }
    ControlState& at(std::string_view name_or_key);
    const ControlState& at(std::string_view name_or_key) const;
    ControlState& at(int index) { return states_[static_cast<std::size_t>(index)]; }
    const ControlState& at(int index) const { return states_[static_cast<std::size_t>(index)]; }

    std::string field(std::string_view key) const;  // trimmed text
    const std::string& raw(std::string_view key) const;  // text as typed
    bool checked(std::string_view key) const { note_read(key); return at(key).checked; }
    int index(std::string_view key) const { note_read(key); return at(key).index; }

    void set_text(std::string_view key, std::string value) { at(key).text = std::move(value); }
    void set_checked(std::string_view key, bool value);  // radio: clears its group
    void set_enabled(std::string_view name, bool value) { at(name).enabled = value; }

    const std::string& output() const { return at(output_index_).text; }
    void write_output(std::string text) { at(output_index_).text = std::move(text); }
    void clear_output() { at(output_index_).text.clear(); }
    void append_output(std::string_view text) { at(output_index_).text += text; }

    // The families of the button whose press last wrote the output box;
    // nothing when a person wrote it (a pasted script).
    std::optional<gen::Families> output_families;

    // While set, the index of every control read through field, raw,
    // checked or index goes into `log`: how tests find fields no action reads.
    void log_reads(std::set<int>* log) { read_log_ = log; }

private:
    void note_read(std::string_view name_or_key) const;

    const Page* page_;
    std::vector<ControlState> states_;
    int output_index_ = -1;
    std::set<int>* read_log_ = nullptr;
};

struct PageContext {
    PageState& state;
    Environment& env;
    Dialogs& dialogs() { return env.dialogs; }
};

// Runs a control's event (button press, click, selection change) if it has one.
void run_event(const Control& control, PageContext& context);

}  // namespace orvex
