#include "pages/value_check.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/ipv4.h"
#include "text/text.h"

namespace orvex {

namespace {

using std::string_view;

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool all_digits(string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }

// Digits only, at most `max` in value; leading zeros are fine.
std::optional<std::uint32_t> whole(string_view s, std::uint32_t max) {
    if (!all_digits(s)) return std::nullopt;
    std::uint64_t n = 0;
    for (const char ch : s) {
        n = n * 10 + static_cast<unsigned>(ch - '0');
        if (n > max) return std::nullopt;
    }
    return static_cast<std::uint32_t>(n);
}

std::vector<string_view> pieces(string_view s, char separator) {
    std::vector<string_view> out;
    for (std::size_t start = 0;;) {
        const auto end = s.find(separator, start);
        out.push_back(s.substr(start, end == string_view::npos ? string_view::npos : end - start));
        if (end == string_view::npos) return out;
        start = end + 1;
    }
}

bool mask(string_view s) { return ipv4::prefix_length(s) || ipv4::mask_length(s); }

// An address, or an address with a prefix length.
bool network(string_view s) { return ipv4::address(s) || ipv4::network(s); }

bool range(string_view s) {
    const auto dash = s.find('-');
    if (dash == string_view::npos) return network(s);
    const auto first = ipv4::address(s.substr(0, dash)), last = ipv4::address(s.substr(dash + 1));
    return first && last && *first <= *last;
}

template <typename Fits>
bool each(string_view s, Fits fits_one) {
    const auto parts = pieces(s, ',');
    return std::all_of(parts.begin(), parts.end(), fits_one);
}

bool mac(string_view s) {
    const char separator = s.find('-') != string_view::npos ? '-' : ':';
    const auto parts = pieces(s, separator);
    return parts.size() == 6 && std::all_of(parts.begin(), parts.end(), [](string_view p) {
               return !p.empty() && p.size() <= 2 && std::all_of(p.begin(), p.end(), [](char ch) {
                          return is_digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
                      });
           });
}

bool port_or_range(string_view s) {
    const auto dash = s.find('-');
    if (dash == string_view::npos) return whole(s, 65535).has_value();
    const auto low = whole(s.substr(0, dash), 65535), high = whole(s.substr(dash + 1), 65535);
    return low && high && *low <= *high;
}

bool rate(string_view s) {
    const auto dot = s.find('.');
    if (dot == string_view::npos) return all_digits(s);
    return all_digits(s.substr(0, dot)) && all_digits(s.substr(dot + 1));
}

// H:MM or H:MM:SS, minutes and seconds below 60, seconds with a fraction.
bool clock_face(string_view s, std::uint32_t max_hour) {
    const auto parts = pieces(s, ':');
    if (parts.size() < 2 || parts.size() > 3 || !whole(parts[0], max_hour)) return false;
    const auto below_60 = [](string_view p) { return p.size() <= 2 && whole(p, 59).has_value(); };
    if (!below_60(parts[1])) return false;
    if (parts.size() == 2) return true;
    const auto dot = parts[2].find('.');
    return below_60(parts[2].substr(0, dot)) && (dot == string_view::npos || all_digits(parts[2].substr(dot + 1)));
}

// A duration as the router writes and reads it: terms such as 1w, 2d, 3h,
// 30m, 10s or 500ms, optionally ending in a clock face (1d 00:00:00), or a
// bare number of seconds.
bool duration(string_view s) {
    if (all_digits(s)) return true;
    constexpr std::array<string_view, 6> units = {"ms", "w", "d", "h", "m", "s"};
    std::size_t i = 0;
    bool any = false;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t end = i;
        while (end < s.size() && is_digit(s[end])) ++end;
        if (end == i) return false;
        if (end < s.size() && s[end] == ':') return clock_face(s.substr(i), 0xFFFFFFFF);
        const auto unit = std::find_if(units.begin(), units.end(),
                                       [&](string_view u) { return s.substr(end, u.size()) == u; });
        if (unit == units.end()) return false;
        i = end + unit->size();
        any = true;
    }
    return any;
}

int days_in_month(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// year/month/day with four, two and two digits, a day the calendar has.
bool date(string_view s) {
    const auto parts = pieces(s, '/');
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2) return false;
    const auto year = whole(parts[0], 9999), month = whole(parts[1], 12), day = whole(parts[2], 31);
    return year && month && day && *month >= 1 && *day >= 1 &&
           static_cast<int>(*day) <= days_in_month(static_cast<int>(*year), static_cast<int>(*month));
}

std::string_view reason(ValueKind kind) {
    switch (kind) {
        case ValueKind::none: return "";
        case ValueKind::ipv4: return "不是有效的IP地址(如 192.168.0.1)";
        case ValueKind::ipv4_head: return "应为IP地址的前三段(如 192.168.0)";
        case ValueKind::mask: return "不是有效的子网掩码或掩码位数(如 255.255.255.0 或 24)";
        case ValueKind::network: return "不是有效的IP地址或网段(如 192.168.0.0/24)";
        case ValueKind::network_list: return "应为以逗号分隔的IP地址或网段(如 192.168.0.250,192.168.1.0/24)";
        case ValueKind::range: return "不是有效的IP地址段(如 192.168.0.1-192.168.0.100)";
        case ValueKind::mac: return "不是有效的MAC地址(如 00:0C:29:12:34:56)";
        case ValueKind::port: return "端口应为1到65535的整数";
        case ValueKind::ports: return "不是有效的端口或端口范围(如 80 或 8000-8080,8443)";
        case ValueKind::number: return "应为不带符号的整数";
        case ValueKind::rate: return "应为数字(如 100 或 12.5)";
        case ValueKind::time: return "不是有效的时间(如 00:00:30、1d 00:00:00 或 30s)";
        case ValueKind::clock: return "不是有效的时刻(如 07:30:00)";
        case ValueKind::date: return "不是有效的日期(如 1970/01/01)";
    }
    return "";
}

constexpr const char* empty_reason = "不能为空";

// Whether `v` has the form of `kind` (ValueKind::none takes anything).
bool fits(ValueKind kind, string_view v) {
    switch (kind) {
        case ValueKind::none: return true;
        case ValueKind::ipv4: return ipv4::address(v).has_value();
        case ValueKind::ipv4_head: return ipv4::leading_parts(v, 3).has_value();
        case ValueKind::mask: return mask(v);
        case ValueKind::network: return network(v);
        case ValueKind::network_list: return each(v, network);
        case ValueKind::range: return each(v, range);
        case ValueKind::mac: return mac(v);
        case ValueKind::port: return whole(v, 65535).value_or(0) >= 1;
        case ValueKind::ports: return each(v, port_or_range);
        case ValueKind::number: return all_digits(v);
        case ValueKind::rate: return rate(v);
        case ValueKind::time: return duration(v);
        case ValueKind::clock: return v == "startup" || clock_face(v, 23);
        case ValueKind::date: return date(v);
    }
    return true;
}

}  // namespace

std::optional<std::string> value_finding(const Control& c, string_view value) {
    if (c.kind != Kind::edit || (c.value_kind == ValueKind::none && !c.must_fill)) return std::nullopt;
    const std::string v = text::trimmed(value);
    if (v.empty()) return c.must_fill ? std::optional<std::string>(empty_reason) : std::nullopt;
    if (!c.multiline) return fits(c.value_kind, v) ? std::nullopt : std::optional<std::string>(reason(c.value_kind));
    const auto lines = text::split(v, "\r\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view why = lines[i].empty() ? empty_reason : reason(c.value_kind);
        if (lines[i].empty() || !fits(c.value_kind, lines[i]))
            return "第" + std::to_string(i + 1) + "行" + std::string(why);
    }
    return std::nullopt;
}

std::vector<Finding> page_findings(const PageState& state) {
    std::vector<Finding> out;
    const Page& page = state.page();
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const Control& c = page.controls[i];
        if (auto why = value_finding(c, state.at(static_cast<int>(i)).text))
            out.push_back({c.key.empty() ? c.name : c.key, std::move(*why)});
    }
    return out;
}

}  // namespace orvex
