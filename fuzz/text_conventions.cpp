// The text conventions against their own promises, on arbitrary bytes.
#include <cmath>
#include <limits>
#include <string>

#include "check.h"
#include "entries.h"
#include "text/text.h"

namespace orvex::fuzz {

namespace {

constexpr std::string_view full_width_space = "\xE3\x80\x80";

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

bool ascii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void check_trimmed(std::string_view s) {
    const std::string t = text::trimmed(s);
    FUZZ_CHECK(s.find(t) != std::string_view::npos);
    FUZZ_CHECK(text::trimmed(t) == t);
    const std::string_view v = t;
    FUZZ_CHECK(v.empty() || (v.front() != ' ' && v.back() != ' '));
    FUZZ_CHECK(!v.starts_with(full_width_space) && !v.ends_with(full_width_space));
}

void check_numbers(std::string_view s) {
    const double v = text::read_number(s);
    FUZZ_CHECK(!std::isnan(v));
    // A text that starts with a digit other than 0 is a number above zero,
    // however many digits it has.
    if (!s.empty() && s.front() >= '1' && s.front() <= '9') FUZZ_CHECK(v > 0);

    // The integer is the number truncated, saturated at the ends of 64 bits.
    const std::int64_t n = text::read_integer(s);
    const double t = std::trunc(v);
    constexpr double two_63 = 9223372036854775808.0;
    if (t >= two_63) FUZZ_CHECK(n == std::numeric_limits<std::int64_t>::max());
    else if (t <= -two_63) FUZZ_CHECK(n == std::numeric_limits<std::int64_t>::min());
    else FUZZ_CHECK(static_cast<double>(n) == t || (t > 9.2e18 && n == std::numeric_limits<std::int64_t>::max()));

    // Without an exponent, what is written reads back to the same 13 digits.
    const std::string written = text::write_number(v);
    if (written.find_first_of("en") == std::string::npos) {
        const double back = text::read_number(written);
        FUZZ_CHECK(std::fabs(back - v) <= std::fabs(v) * 1e-12);
    }
}

void check_split(std::string_view s, std::string_view separator) {
    const auto pieces = text::split(s, separator);
    if (s.empty()) {
        FUZZ_CHECK(pieces.empty());
        return;
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) joined += separator;
        joined += pieces[i];
    }
    FUZZ_CHECK(joined == s || joined + std::string(separator) == s);
    if (separator == text::crlf) FUZZ_CHECK(text::join_crlf(pieces) == joined);
}

std::string ascii_of(std::string_view s) {
    std::string a;
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x80) a += c;
    return a;
}

// Whether `part` is `whole` with some characters left out.
bool within(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

void check_gbk(std::string_view s) {
    const std::string from_gbk = text::gbk_to_utf8(s);
    FUZZ_CHECK(valid_utf8(from_gbk));
    const std::string to_gbk = text::utf8_to_gbk(s);
    if (ascii(s)) FUZZ_CHECK(to_gbk == s && from_gbk == s);
    const std::string back = text::gbk_to_utf8(to_gbk);
    FUZZ_CHECK(valid_utf8(back));
    // A bad character becomes '?'; the ASCII around it stays.
    FUZZ_CHECK(within(ascii_of(s), ascii_of(back)));
    FUZZ_CHECK(text::utf8_to_gbk(back) == to_gbk);
}

}  // namespace

// The first byte chooses a separator of up to three bytes from the start of
// the rest; everything after the first byte is the text.
int text_conventions(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t separator_size = std::min<std::size_t>(data[0] % 4, all.size());
    check_trimmed(all);
    check_numbers(all);
    check_split(all, all.substr(0, separator_size));
    check_split(all, text::crlf);
    check_split(all, ",");
    check_gbk(all);
    return 0;
}

}  // namespace orvex::fuzz
