// Short system commands: renaming the router, saving and loading backups,
// and a scheduler entry that removes closed connections every minute.
#pragma once

#include <string>

namespace orvex::gen {

// One line, no line break.
std::string identity_line(const std::string& router_name);

// Year, month and day without leading zeros, run together: 2010-02-05 gives "201025".
std::string backup_date(int year, int month, int day);

// The save, preceded by removing an older backup of the same name when asked.
// No line break at the end.
std::string backup_lines(const std::string& backup_name, bool remove_old_backup);

// One line, no line break; unlike the other commands it has no leading "/ ".
std::string restore_line(const std::string& backup_name);

// The scheduler entry: three continued lines for 2.9.x, one line for 3.x.
std::string close_connection_entry_2x();
std::string close_connection_entry_3x();

}  // namespace orvex::gen
