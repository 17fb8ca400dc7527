// Scheduler entries that shut the router down or reboot it every interval,
// counted from a start date and time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generators/family.h"

namespace orvex::gen {

struct ScheduleFields {
    std::string schedule_name, start_date, interval, run_time;  // start_date as year/month/day
};

// What the entry runs and the comment it carries. Scheduler names are
// unique: on 6.X and 7.X an entry whose name is still the page's default
// takes a name of its own, so the shutdown and the reboot entry both fit.
struct ScheduledCommand {
    std::string command, comment, own_name;
};

// The name both groups of the page start with.
inline constexpr std::string_view default_schedule_name = "Timing Shutdown";

ScheduledCommand scheduled_shutdown(Family family);
ScheduledCommand scheduled_reboot(Family family);

// The message of the first failing check of the start date (already trimmed).
std::optional<std::string> start_date_problem(std::string_view start_date);

// year/month/day rewritten as RouterOS writes dates: "2010/12/25" gives
// "Dec/25/2010". A month outside 1..12 gives an empty month name.
std::string routeros_date(std::string_view start_date);

// year/month/day as the family's start-date: the month/day/year form above
// up to the 6 family, year-month-day (two-digit month) on the 7 family, which
// writes and reads dates that way. A month outside 1..12 stays empty.
std::string scheduler_date(Family family, std::string_view start_date);

// Every GBK byte of the text as a RouterOS escape \XX, so that no Chinese
// character stands in the script.
std::string routeros_escaped(std::string_view utf8);

// One line, no line break. 6.X and 7.X: the device-mode lines first (the
// entry needs the scheduler).
std::string scheduler_line(Family family, const ScheduleFields& f, const ScheduledCommand& what);

}  // namespace orvex::gen
