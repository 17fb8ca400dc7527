#include "generators/schedule.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> date_parts(std::string_view start_date) {
    auto parts = text::split(start_date, "/");
    parts.resize(std::max<std::size_t>(parts.size(), 3));
    return parts;
}

// The month of year/month/day, 1..12, or 0 for any other number.
std::size_t month_number(const std::string& part) {
    const auto month = text::read_integer(part);
    return month >= 1 && month <= 12 ? static_cast<std::size_t>(month) : 0;
}

}  // namespace

ScheduledCommand scheduled_shutdown(Family family) {
    return {menu_path(family, "system shutdown"), routeros_escaped("定时关机"), "Timing Shutdown"};
}
ScheduledCommand scheduled_reboot(Family family) {
    return {menu_path(family, "system reboot"), routeros_escaped("定时重启"), "Timing Reboot"};
}

std::optional<std::string> start_date_problem(std::string_view start_date) {
    if (characters(start_date) != 10) return "开始日期格式不对，格式应为：\"1970/01/01\"";
    if (text::split(start_date, "/").size() < 3) return "开始日期格式不对,请正确输入开始日期";
    return std::nullopt;
}

std::string routeros_date(std::string_view start_date) {
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto parts = date_parts(start_date);
    const std::size_t month = month_number(parts[1]);
    const std::string name = month != 0 ? months[month - 1] : "";
    return name + "/" + parts[2] + "/" + parts[0];
}

std::string scheduler_date(Family family, std::string_view start_date) {
    if (family != Family::v7) return routeros_date(start_date);
    const auto parts = date_parts(start_date);
    const std::size_t month = month_number(parts[1]);
    char two_digits[3] = "";
    if (month != 0) std::snprintf(two_digits, sizeof two_digits, "%02zu", month);
    return parts[0] + "-" + two_digits + "-" + parts[2];
}

std::string routeros_escaped(std::string_view utf8) {
    std::string out;
    for (const char byte : text::utf8_to_gbk(utf8)) {
        char escape[4];
        std::snprintf(escape, sizeof escape, "\\%02X", static_cast<unsigned char>(byte));
        out += escape;
    }
    return out;
}

std::string scheduler_line(Family family, const ScheduleFields& f, const ScheduledCommand& what) {
    const bool own_name = carries_corrections(family) && f.schedule_name == default_schedule_name;
    const std::string entry =
        menu_path(family, "system scheduler add name=\"") + text::escaped(own_name ? what.own_name : f.schedule_name) +
        "\" on-event=\"" + what.command +
           "\" start-date=" + text::script_value(scheduler_date(family, f.start_date)) +
           " start-time=\"" + text::escaped(f.run_time) + "\" interval=\"" + text::escaped(f.interval) +
           "\" comment=\"" + what.comment + "\" disabled=no";
    if (!has_default_configuration(family)) return entry;
    std::vector<std::string> lines = router::device_mode_lines(family, {"scheduler"}, "scheduler");
    lines.push_back(entry);
    return text::join_crlf(lines);
}

}  // namespace orvex::gen
