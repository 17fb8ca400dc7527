// How much an edit box takes, in characters. A single line holds far more
// than anyone types (a gateway, a name, a comment) yet keeps every script
// built from such values small; a multi-line box holds a long pasted list.
// With these bounds no press makes more than max_output_bytes.
#pragma once

#include <cstddef>

namespace orvex::runtime {

inline constexpr std::size_t max_line_chars = 1024;
inline constexpr std::size_t max_text_chars = std::size_t{1} << 20;
inline constexpr std::size_t max_output_bytes = std::size_t{64} << 20;

}  // namespace orvex::runtime
