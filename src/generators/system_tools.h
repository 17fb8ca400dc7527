// Short system commands: renaming the router, saving and loading backups,
// a scheduler entry that removes closed connections every minute, and the
// fixed inspection and power commands gathered as one sheet.
#pragma once

#include <string>
#include <vector>

#include "generators/family.h"

namespace orvex::gen {

// One line, no line break.
std::string identity_line(Family family, const std::string& router_name);

// Year, month and day without leading zeros, run together: 2010-02-05 gives "201025".
std::string backup_date(int year, int month, int day);

// The save, preceded by removing an older backup of the same name when asked.
// No line break at the end. The 6 and 7 families remove the old file only
// when it is there, so a first backup does not stop at a missing file.
std::string backup_lines(Family family, const std::string& backup_name, bool remove_old_backup);

// One line, no line break; the old families' line has no leading "/ ".
std::string restore_line(Family family, const std::string& backup_name);

// The scheduler entry: three continued lines for 2.9.x, one line for 3.x;
// 6.x and 7.x put the device-mode lines first (the entry needs the scheduler).
std::string close_connection_entry(Family family);

// A command of the sheet; one that reboots, stops or wipes the router is
// written as a comment, so pasting the sheet only shows the router's state.
struct SheetCommand {
    std::string command;
    bool changes_router;
};

// One command per line, no line break after the last.
std::string command_sheet(const std::vector<SheetCommand>& commands);

}  // namespace orvex::gen
