// Checks a RouterOS script against the built-in RouterOS 7 command trees:
// every menu path, command and argument name must exist, quotes and
// brackets must close. The trees know names, not values, so values are
// not judged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checker/tokenizer.h"
#include "checker/tree_table.h"

namespace orvex::checker {

// The problems of `script` against the trees of `releases` (see
// tree::release), in line order. A problem found in only some of those
// releases names them at its end, e.g. "(7.20.8)".
std::vector<Problem> check_script(std::string_view script, Releases releases);

// "LINE: message".
std::string problem_line(const Problem& problem);

}  // namespace orvex::checker
