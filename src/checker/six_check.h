// The check of a script for RouterOS 6. No command tree of the 6 family is
// built in, so it checks what holds without one (quotes, brackets, escapes,
// " \" continuations, the commands inside [...] and {...}) and reports the
// forms only RouterOS 7 knows, which a 6 router refuses.
#pragma once

#include <string_view>
#include <vector>

#include "checker/tokenizer.h"

namespace orvex::checker {

std::vector<Problem> check_for_6(std::string_view script);

}  // namespace orvex::checker
