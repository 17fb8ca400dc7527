// What a generate press needs before it may write: the numbers its script
// reads must be numbers, and the secrets it writes must be there. Both the
// window and the command line refuse a press that lacks them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/page_model.h"

namespace orvex {

// A field (or list column) a press cannot do with, and why, in the window's
// language. `field` is the caption a person sees; `key` the name --set takes.
struct PressProblem {
    std::string field;
    std::string key;
    std::string reason;
};

// The fields a press of `button` sees: those in its group and the groups
// around it. A line list's rows are written by the page's own buttons.
bool sees(const Control& button, const Control& field);

// Number fields (counts, rates, ports) whose text a 6.X or 7.X script would
// read as another number: "2M" read as 2, "abc" as 0, empty where a number
// is needed. Old families keep the leading-number reading.
std::vector<PressProblem> misread_numbers(const Control& button, const PageState& state);

// Secrets the press would write empty: a required password field, or the
// password cells of the line list's rows (never kept between runs).
std::vector<PressProblem> missing_secrets(const Control& button, const PageState& state);

// Whether an edit box holds what no press takes (value_problem): the press
// itself then refuses with that word, before anything here is asked.
bool out_of_bounds(const PageState& state);

// The refusal a press shows, or nothing when it may go on (or when the press
// refuses out-of-bounds values itself).
std::optional<std::string> press_refusal(const Control& button, const PageState& state);

// "内网IP" from "内网IP：": the caption as a field's name.
std::string field_name(const Control& field);

}  // namespace orvex
