/*
 * Reads field values out of text, writes numbers, splits and joins text, and converts between
 * UTF-8 and GBK. Blanks and digits are recognised on the raw UTF-8 bytes by small helpers that
 * report how many bytes they matched, so trimmed and read_number can step over full-width
 * characters whole. read_integer builds on read_number, and split on split_views. Joined lines and
 * escaped script values are produced by a ScriptWriter that lives for one call. Both encoding
 * directions share convert, which puts a replacement in place of bad input instead of failing.
 */
#include "text/text.h"

#include "text/script_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iconv.h>
#include <limits>

namespace orvex::text {

namespace {

constexpr std::string_view full_width_space = "\xE3\x80\x80";  // U+3000

// The caller keeps i below s.size(), as s[i] is read unchecked; width is set only when the answer
// is true.
bool blank_at(std::string_view s, std::size_t i, std::size_t& width) {
    if (s[i] == ' ') {
        width = 1;
        return true;
    }
    if (s.substr(i, 3) == full_width_space) {
        width = 3;
        return true;
    }
    return false;
}

// Looks backwards from end, which must be at least 1. The full-width space needs three bytes
// before end, hence the extra test.
bool blank_ending_at(std::string_view s, std::size_t end, std::size_t& width) {
    if (s[end - 1] == ' ') {
        width = 1;
        return true;
    }
    if (end >= 3 && s.substr(end - 3, 3) == full_width_space) {
        width = 3;
        return true;
    }
    return false;
}

// A digit at i, ASCII or full-width (U+FF10..U+FF19, EF BC 90..99).
int digit_at(std::string_view s, std::size_t i, std::size_t& width) {
    // An index at or past the end gives -1, so callers can loop without a bounds test of their
    // own. The bytes EF BC 95 give 5 with width 3.
    if (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        width = 1;
        return s[i] - '0';
    }
    if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xEF &&
        static_cast<unsigned char>(s[i + 1]) == 0xBC) {
        const auto c = static_cast<unsigned char>(s[i + 2]);
        if (c >= 0x90 && c <= 0x99) {
            width = 3;
            return c - 0x90;
        }
    }
    return -1;
}

// Converts in slices and never fails: an encoding pair iconv does not know gives the input back
// unchanged. The replacement goes out as it is, so it must already be in the target encoding. A
// bad_input_step of 0 says the input is UTF-8 and the length to skip is worked out from its bytes.
std::string convert(std::string_view in, const char* to, const char* from,
                     std::string_view replacement, std::size_t bad_input_step) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2);
    char buffer[4096];
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    while (src_left > 0) {
        char* dst = buffer;
        std::size_t dst_left = sizeof buffer;
        // A slice of the input at a time: sanitizer builds check all the input
        // given at every call, which made long texts with bad bytes quadratic.
        const std::size_t given = std::min(src_left, sizeof buffer / 3);
        std::size_t given_left = given;
        const std::size_t rc = iconv(cd, &src, &given_left, &dst, &dst_left);
        // iconv moves src past what it converted even when it then stops at an error, so the count
        // left has to follow before the error is looked at.
        src_left -= given - given_left;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (rc != static_cast<std::size_t>(-1)) continue;
        // The output buffer was full. It has just been emptied into out, so the next round goes on
        // from src.
        if (errno == E2BIG) continue;
        // With input left beyond the slice, the next slice starts at the cut character and holds
        // it whole. With none left, the text itself ends inside a character, and that gets the
        // replacement.
        if (errno == EINVAL && given_left < src_left) continue;  // a character cut by the slice
        // Invalid or truncated sequence: replace it and go on after it.
        out.append(replacement);
        std::size_t step = bad_input_step;
        if (bad_input_step == 0) {  // UTF-8 input: skip one whole character
            const auto lead = static_cast<unsigned char>(*src);
            step = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // ... but no more of it than there is: what follows a broken one is kept.
            std::size_t have = 1;
            // For E4 B8 41 the lead byte promises three bytes, but 41 is no continuation byte: two
            // are skipped and the A is kept.
            while (have < step && have < src_left && (static_cast<unsigned char>(src[have]) & 0xC0) == 0x80)
                ++have;
            step = have;
        }
        step = std::min(step, src_left);
        src += step;
        src_left -= step;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string trimmed(std::string_view s) {
    std::size_t begin = 0, end = s.size(), w = 0;
    while (begin < end && blank_at(s, begin, w)) begin += w;
    while (end > begin && blank_ending_at(s, end, w)) end -= w;
    return std::string(s.substr(begin, end - begin));
}

// Reads sign, digits and fraction, then ignores the rest: "12.5abc" gives 12.5 and "1e5" gives 1.
// Tabs are skipped here although trimmed keeps them.
double read_number(std::string_view s) {
    std::size_t i = 0, w = 0;
    while (i < s.size() && (s[i] == '\t' || blank_at(s, i, w))) i += (s[i] == '\t') ? 1 : w;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Collect the digits as ASCII and let from_chars do the rounding.
    std::string digits;
    bool any = false;
    for (int d; (d = digit_at(s, i, w)) >= 0; i += w, any = true) digits += char('0' + d);
    // The point is taken only with a digit after it, so "5." reads as 5 and a lone "." as no
    // number.
    if (i < s.size() && s[i] == '.') {
        std::string fraction;
        std::size_t j = i + 1;
        for (int d; (d = digit_at(s, j, w)) >= 0; j += w) fraction += char('0' + d);
        if (!fraction.empty()) {
            digits += '.' + fraction;
            any = true;
        }
    }
    if (!any) return 0.0;
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    double value = 0.0;
    // Out of range can mean too large or too small. A nonzero digit before the point, or with no
    // point at all, means too large; otherwise the value is tiny and becomes 0.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec ==
        std::errc::result_out_of_range)  // beyond a double: infinity, or 0 when tiny
        value = digits.find_first_not_of("0.") < digits.find('.') ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

std::int64_t read_integer(std::string_view s) {
    const double v = std::trunc(read_number(s));
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    // The limits are tested as doubles before the cast, because casting a double outside the
    // 64-bit range is undefined. Infinity from read_number ends up at one of the two limits as
    // well.
    constexpr double hi = 9223372036854774784.0;  // largest double below 2^63
    if (v <= lo) return std::numeric_limits<std::int64_t>::min();
    if (v >= hi) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

// Thirteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. Large values turn
// to exponent form, 1e15 becoming 1e+15.
std::string write_number(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::general, 13);
    std::string out(buffer, r.ptr);
    return out;
}

std::vector<std::string> split(std::string_view s, std::string_view separator) {
    const std::vector<std::string_view> pieces = split_views(s, separator);
    return {pieces.begin(), pieces.end()};
}

// The views point into s, so its storage must outlive them. "a,,b," split at "," gives a, an empty
// piece and b.
std::vector<std::string_view> split_views(std::string_view s, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (s.empty()) return pieces;
    // An empty separator is found at every position without moving on, so the loops below would
    // never end.
    if (separator.empty()) {
        pieces.emplace_back(s);
        return pieces;
    }
    std::size_t count = 1;
    for (std::size_t pos = 0; (pos = s.find(separator, pos)) != std::string_view::npos; pos += separator.size())
        ++count;
    // One more than the separators found, which is one too many when the text ends with a
    // separator.
    pieces.reserve(count);
    std::size_t start = 0;
    for (std::size_t pos; (pos = s.find(separator, start)) != std::string_view::npos;
         start = pos + separator.size())
        pieces.emplace_back(s.substr(start, pos - start));
    if (start < s.size()) pieces.emplace_back(s.substr(start));
    return pieces;
}

std::string join_crlf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + crlf.size();
    ScriptWriter out(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The test is on the index, not on whether anything is written yet: an empty first line
        // followed by "a" must still give a line break before the a.
        if (i) out.end_line();
        out.add(lines[i]);
    }
    return out.take();
}

std::string utf8_to_gbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8", "?", 0);
}

// A bad byte is skipped alone, so the byte after it gets its own try as the start of a character.
std::string gbk_to_utf8(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD", 1);
}

std::string escaped(std::string_view value) {
    ScriptWriter out(value.size());
    return out.escaped(value).take();
}

// A plain value comes back as it was, an empty one included; a$b comes back as "a\$b" with the
// quotes.
std::string script_value(std::string_view value) {
    ScriptWriter out(value.size());
    return out.value(value).take();
}

}  // namespace orvex::text
