#include "generators/system_tools.h"

#include "text/text.h"

namespace orvex::gen {

std::string identity_line(const std::string& router_name) {
    return "/ system identity set name=\"" + router_name + "\"";
}

std::string backup_date(int year, int month, int day) {
    return std::to_string(year) + std::to_string(month) + std::to_string(day);
}

std::string backup_lines(const std::string& backup_name, bool remove_old_backup) {
    const std::string save = "/ system backup save name=" + backup_name;
    if (!remove_old_backup) return save;
    return text::join_crlf({"/ file remove " + backup_name + ".backup", save});
}

std::string restore_line(const std::string& backup_name) {
    return "system backup load name=" + backup_name;
}

// 2.9.x wants the brackets escaped; the trailing backslashes continue the line.
std::string close_connection_entry_2x() {
    return text::join_crlf({
        "/ system scheduler add name=\"del_close\" on-event=\"/ip firewall connection remove \\[/ip \\",
        "    firewall connection find tcp-state=close\\]\" start-date=jan/01/1970 \\",
        "    start-time=00:00:00 interval=1m comment=\"\" disabled=no",
    });
}

std::string close_connection_entry_3x() {
    return "/ system scheduler add name=\"del_close\" on-event=\"/ip firewall connection remove "
           "[/ip firewall connection find tcp-state=close]\" start-date=jan/01/1970 "
           "start-time=00:00:00 interval=1m comment=\"\" disabled=no";
}

}  // namespace orvex::gen
