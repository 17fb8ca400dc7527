#include "generators/system_tools.h"

#include <vector>

#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

std::string identity_line(Family family, const std::string& router_name) {
    return menu_path(family, "system identity set name=\"") + text::escaped(router_name) + "\"";
}

std::string backup_date(int year, int month, int day) {
    return std::to_string(year) + std::to_string(month) + std::to_string(day);
}

std::string backup_lines(Family family, const std::string& backup_name, bool remove_old_backup) {
    const std::string save = menu_path(family, "system backup save name=") + text::script_value(backup_name);
    if (!remove_old_backup) return save;
    const std::string file = text::script_value(backup_name + ".backup");
    const std::string remove = menu_path(family, "file remove ") +
                               (carries_corrections(family) ? "[find where name=" + file + "]" : file);
    return text::join_crlf({remove, save});
}

std::string restore_line(Family family, const std::string& backup_name) {
    // The old families' line was always written with no slash at all.
    const std::string line = "system backup load name=" + text::script_value(backup_name);
    return carries_corrections(family) ? menu_path(family, line) : line;
}

std::string close_connection_entry(Family family) {
    switch (family) {
        // 2.9.x wants the brackets escaped; the trailing backslashes continue the line.
        case Family::v2_9:
            return text::join_crlf({
                "/ system scheduler add name=\"del_close\" on-event=\"/ip firewall connection remove \\[/ip \\",
                "    firewall connection find tcp-state=close\\]\" start-date=jan/01/1970 \\",
                "    start-time=00:00:00 interval=1m comment=\"\" disabled=no",
            });
        case Family::v3:
            return "/ system scheduler add name=\"del_close\" on-event=\"/ip firewall connection remove "
                   "[/ip firewall connection find tcp-state=close]\" start-date=jan/01/1970 "
                   "start-time=00:00:00 interval=1m comment=\"\" disabled=no";
        case Family::v6:
        case Family::v7:
            break;
    }
    // The 7 family writes and reads dates as year-month-day.
    const std::string start_date = family == Family::v7 ? "1970-01-01" : "jan/01/1970";
    std::vector<std::string> lines = router::device_mode_lines(family, {"scheduler"}, "scheduler");
    lines.push_back("/system scheduler add name=del_close on-event=\"/ip firewall connection remove "
                    "[/ip firewall connection find where tcp-state=close]\" start-date=" + start_date +
                    " start-time=00:00:00 interval=1m disabled=no");
    return text::join_crlf(lines);
}

std::string command_sheet(const std::vector<SheetCommand>& commands) {
    std::vector<std::string> lines;
    for (const SheetCommand& c : commands) lines.push_back((c.changes_router ? "# " : "") + c.command);
    return text::join_crlf(lines);
}

}  // namespace orvex::gen
