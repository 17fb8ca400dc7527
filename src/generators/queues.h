// Per-host simple queues: one ":for" line that the router expands into a
// queue for every host number of the range, and the line that removes them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generators/family.h"

namespace orvex::gen {

struct QueueFields {
    std::string ip_prefix, machine_name, first_number, last_number;
    std::string max_down, max_up, avg_down, avg_up;  // KByte/s
    std::string burst_time_down, burst_time_up;      // seconds, written as typed
    std::string burst_limit_down, burst_limit_up, burst_threshold_down, burst_threshold_up;
    std::string priority;  // 1 (first) to 8; the 2.9.X and 3.X lines always write 8
    std::string target_range;
    std::string start_hour, start_minute, start_second, end_hour, end_minute, end_second;
    bool average = false, professional = false, timed = false;
    std::array<bool, 7> weekdays{};  // Sunday first
};

// Professional mode wins over average mode. 2.9.X and 3.X: one line, no line
// break. 6.X and 7.X: a comment line on FastTrack, then the loop line.
std::string queue_loop_line(Family family, const QueueFields& f);
// One line, no line break; the range is always 1 to 253. The 2.9.X and 3.X
// families share one text.
std::string queue_removal_line(Family family, std::string_view machine_name);

// A time field as the "time=" value wants it: its last character when the
// field's integer is below 10, else its last two ("08" gives "8").
std::string time_component(std::string_view field);

}  // namespace orvex::gen
