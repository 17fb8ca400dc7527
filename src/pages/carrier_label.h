// The label on the carrier routing pages naming the date of the carrier
// lists their scripts are written from: "运营商地址库 2026-02-16".
#pragma once

#include <string>
#include <utility>

#include "pages/page_model.h"

namespace orvex::pages {

inline constexpr const char* carrier_lists_label_name = "标签_运营商地址库";

// Declared with the built-in copy's date; the window shows it with
// carrier_lists_text for its own program folder.
Control carrier_lists_label();

// The label's text and tooltip for a program folder: the date of the lists
// in use; the tooltip says when the folder's copy was refused, and why.
std::pair<std::string, std::string> carrier_lists_text(const std::string& run_directory);

}  // namespace orvex::pages
