// Checks as you type: whether an edit box's value has the form its kind
// asks for. A finding is only a warning; presses never look at it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_model.h"

namespace orvex {

// Why `value` does not fit the edit box `c` (its kind, or empty while
// required), in the window's language; nothing when it fits or when the
// box has neither a kind nor the required mark. Blanks around the value are
// ignored, as presses ignore them. A multi-line box is checked line by line
// and the reason names the line.
std::optional<std::string> value_finding(const Control& c, std::string_view value);

struct Finding {
    std::string field;   // the field key, or the control name when it has none
    std::string reason;
};

// The findings for every edit box of the page in its current state, in
// page order.
std::vector<Finding> page_findings(const PageState& state);

}  // namespace orvex
