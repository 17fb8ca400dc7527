// What the window keeps of its pages between runs: the values a person typed
// or chose (edit texts, check and radio boxes, combo items, list rows) as
// the text of one file, and that text applied back onto page states.
// Scripts, enabled states, selections and secrets are never kept.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <string_view>

#include "pages/page_model.h"

namespace orvex::remembered {

// The file in the program folder.
inline constexpr const char* file_name = "fields.ini";

// A file larger than this was not written by the window: every edit box
// full (the one multi-line box at max_text_chars characters of up to four
// bytes each, escapes included) stays far below it.
inline constexpr std::size_t max_file_bytes = std::size_t{16} << 20;

// A page's section in the file: its id, which stays with the page wherever
// the page list puts it. Files written before pages had ids keyed a page by
// its caption; such a section is read when the id's is missing.
const std::string& page_key(const Page& page);
// A control's entry in its section: its field key, or its control name when
// it has none; empty when the control's value is not kept.
std::string control_key(const Control& control);

// The file's text for these page states, CR LF line ends.
std::string to_text(std::span<const PageState> states);

// Sets each value the text holds for these pages. Unknown pages and
// controls, malformed lines and values the control could not hold are
// skipped, leaving that control as it was; so is a radio group the text
// would leave with no box (or more than one) checked.
void apply_text(std::string_view text, std::span<PageState> states);

// The window's own settings (the chosen release) are kept in the same file,
// in a section no page has: "key=value" lines, escaped as page values are.
inline constexpr const char* window_section = "窗口";
std::string settings_text(std::span<const std::pair<std::string, std::string>> settings);
// The value of that setting in the file's text, or nothing.
std::optional<std::string> setting(std::string_view text, std::string_view key);

// The page back at its declared values, enabled states and empty lists;
// the output box and the QR codes, which come from a press, stay.
PageState defaults_of(const PageState& state);

}  // namespace orvex::remembered
