#include "generators/schedule.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "text/text.h"

namespace orvex::gen {

namespace {

std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

ScheduledCommand scheduled_shutdown() { return {"/ system shutdown", routeros_escaped("定时关机")}; }
ScheduledCommand scheduled_reboot() { return {"/ system reboot", routeros_escaped("定时重启")}; }

std::optional<std::string> start_date_problem(std::string_view start_date) {
    if (characters(start_date) != 10) return "开始日期格式不对，格式应为：\"1970/01/01\"";
    if (text::split(start_date, "/").size() < 3) return "开始日期格式不对,请正确输入开始日期";
    return std::nullopt;
}

std::string routeros_date(std::string_view start_date) {
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto parts = text::split(start_date, "/");
    parts.resize(std::max<std::size_t>(parts.size(), 3));
    const auto month = text::read_integer(parts[1]);
    const std::string name = month >= 1 && month <= 12 ? months[static_cast<std::size_t>(month - 1)] : "";
    return name + "/" + parts[2] + "/" + parts[0];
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

std::string scheduler_line(const ScheduleFields& f, const ScheduledCommand& what) {
    return "/ system scheduler add name=\"" + f.schedule_name + "\" on-event=\"" + what.command +
           "\" start-date=" + routeros_date(f.start_date) + " start-time=\"" + f.run_time +
           "\" interval=\"" + f.interval + "\" comment=\"" + what.comment + "\" disabled=no";
}

}  // namespace orvex::gen
