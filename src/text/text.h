// Text conventions shared by every page: how field values are read, how
// numbers are written, how list fields are split and how lines are joined.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::text {

inline constexpr std::string_view crlf = "\r\n";

// Leading and trailing blanks removed; a blank is the ASCII space or the
// full-width space U+3000. Tabs, CR and LF are kept.
std::string trimmed(std::string_view s);

// The leading decimal number of the text: blanks before it are skipped, a sign
// and a fractional part are taken, full-width digits count as digits.
// A text that does not start with a number reads as 0.
double read_number(std::string_view s);

// read_number truncated toward zero (saturated to the 64-bit range).
std::int64_t read_integer(std::string_view s);

// "%.13g" in the C locale whatever the process locale is.
std::string write_number(double value);

// Pieces between separators: an empty piece between two separators counts,
// the rest after the last separator counts only when not empty, pieces are
// not trimmed, and an empty text gives no pieces.
std::vector<std::string> split(std::string_view s, std::string_view separator);
// The same pieces as views into `s`, for long texts read once.
std::vector<std::string_view> split_views(std::string_view s, std::string_view separator);

// Lines joined with CR LF, none after the last.
std::string join_crlf(const std::vector<std::string>& lines);

// Lines each ending with CR LF, the last one too.
inline std::string lines_crlf(const std::vector<std::string>& lines) {
    std::string out = join_crlf(lines);
    return out.append(crlf);
}

// A value as a RouterOS script takes it. A value holding a blank, tab, line
// break or one of ; " \ $ ? [ ] { } would end or extend the command when
// written bare, so it is written as a quoted string with its escapes; any
// other value is written byte for byte.
std::string script_value(std::string_view value);

// The escapes a value needs inside a quoted string the script already
// writes: \" \\ \$ \? and \r \n \t; other control bytes as \XX.
std::string escaped(std::string_view value);

// Conversions at the edges where stored files or server texts are GBK.
// Unconvertible input becomes '?' (to GBK) or U+FFFD (from GBK).
std::string utf8_to_gbk(std::string_view utf8);
std::string gbk_to_utf8(std::string_view gbk);

}  // namespace orvex::text
