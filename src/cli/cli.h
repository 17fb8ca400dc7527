// orvex-cli: every page, headless, through the page model.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::cli {

inline constexpr int exit_ok = 0;
inline constexpr int exit_problems = 1;  // check found problems
inline constexpr int exit_usage = 2;
inline constexpr int exit_refused = 3;

// Runs the command line (without the program name). Writes the output box to
// `out` (or to --output) and message boxes and errors to `err`.
// `check` reads a script from `in` when given no file (std::cin by default).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// A JSON array of strings; throws std::invalid_argument on anything else.
std::vector<std::string> parse_json_strings(std::string_view json);

}  // namespace orvex::cli
