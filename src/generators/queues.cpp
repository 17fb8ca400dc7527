#include "generators/queues.h"

#include "generators/rate.h"
#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

using text::escaped;
using text::script_value;

std::string rates(std::string_view first, std::string_view second) {
    return rate_bits(first) + "/" + rate_bits(second);
}

std::string weekday_list(const std::array<bool, 7>& checked) {
    static constexpr const char* tokens[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    std::string list;
    for (std::size_t d = 0; d < checked.size(); ++d) {
        if (!checked[d]) continue;
        if (!list.empty()) list += ",";
        list += tokens[d];
    }
    return list;
}

std::string time_spec(const QueueFields& f) {
    return time_component(f.start_hour) + "h" + time_component(f.start_minute) + "m" +
           time_component(f.start_second) + "s-" + time_component(f.end_hour) + "h" +
           time_component(f.end_minute) + "m" + time_component(f.end_second) + "s," +
           weekday_list(f.weekdays);
}

std::string time_argument(const QueueFields& f) {
    return f.timed ? " time=" + script_value(time_spec(f)) : "";
}

std::string burst_times(std::string_view first, std::string_view second) {
    return script_value(std::string(first) + "s/" + std::string(second) + "s");
}

// 2.9.X and 3.X: the host is the queue's dst-address, so the first rate of
// each pair is what the host receives.
std::string old_head(Family family, const QueueFields& f) {
    if (family == Family::v2_9)
        return ":for velmora from " + script_value(f.first_number) + " to " +
               script_value(f.last_number) + " do={/queue simple add name=(" +
               script_value(f.machine_name) + " . $velmora) dst-address=(" +
               script_value(f.ip_prefix) + ". . $velmora) ";
    return ":for velmora from=" + script_value(f.first_number) + " to=" + script_value(f.last_number) +
           " do={queue simple add name=(\"" + escaped(f.machine_name) + "\" . $velmora) dst-address=(\"" +
           escaped(f.ip_prefix) + ".\". $velmora) ";
}

std::string old_max_limit(const QueueFields& f) {
    return "max-limit=" + rates(f.max_down, f.max_up) + " interface=all";
}

std::string old_limit_at(const QueueFields& f) {
    return "limit-at=" + rates(f.avg_down, f.avg_up) + " ";
}

std::string old_body(const QueueFields& f) {
    if (f.professional)
        return old_limit_at(f) + old_max_limit(f) + " parent=none priority=8 queue=default/default" +
               " burst-limit=" + rates(f.burst_limit_down, f.burst_limit_up) +
               " burst-threshold=" + rates(f.burst_threshold_down, f.burst_threshold_up) +
               " burst-time=" + burst_times(f.burst_time_down, f.burst_time_up) +
               " total-queue=default target-address=" + script_value(f.target_range);
    if (f.average) return old_limit_at(f) + old_max_limit(f);
    return old_max_limit(f);
}

// 6.X and 7.X: the host is the queue's target, and every pair reads
// upload/download as seen from the target.
std::string current_head(const QueueFields& f) {
    return ":for i from=" + script_value(f.first_number) + " to=" + script_value(f.last_number) +
           " do={/queue simple add name=\"" + escaped(f.machine_name) + "$i\" target=\"" +
           escaped(f.ip_prefix) + ".$i/32\" ";
}

// The whole address space is what a queue limits without a dst.
std::string current_destination(const QueueFields& f) {
    if (f.target_range.empty() || f.target_range == "0.0.0.0/0") return "";
    return " dst=" + script_value(f.target_range);
}

std::string current_body(const QueueFields& f) {
    const std::string max_limit = "max-limit=" + rates(f.max_up, f.max_down);
    if (!f.professional && !f.average) return max_limit;
    const std::string limit_at = "limit-at=" + rates(f.avg_up, f.avg_down) + " ";
    if (!f.professional) return limit_at + max_limit;
    return limit_at + max_limit + " priority=" + script_value(f.priority + "/" + f.priority) +
           " burst-limit=" + rates(f.burst_limit_up, f.burst_limit_down) +
           " burst-threshold=" + rates(f.burst_threshold_up, f.burst_threshold_down) +
           " burst-time=" + burst_times(f.burst_time_up, f.burst_time_down) + current_destination(f);
}

// Byte offset of the n-th UTF-8 character counted from the end (0 when the
// text is shorter), so a wide character is never cut in half.
std::size_t last_characters(std::string_view s, int n) {
    std::size_t i = s.size();
    while (n > 0 && i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) --n;
    }
    return i;
}

}  // namespace

std::string time_component(std::string_view field) {
    const int keep = text::read_integer(field) < 10 ? 1 : 2;
    return std::string(field.substr(last_characters(field, keep)));
}

std::string queue_loop_line(Family family, const QueueFields& f) {
    if (queues_by_target(family))
        // Fasttracked packets skip simple queues: the limits apply only with
        // FastTrack off.
        return text::lines_crlf(router::fasttrack_off()) + current_head(f) + current_body(f) + time_argument(f) +
               "}";
    return old_head(family, f) + old_body(f) + time_argument(f) + " disabled=no}";
}

std::string queue_removal_line(Family family, std::string_view machine_name) {
    // A missing queue must not end the loop: the range rarely matches 1 to 253.
    if (has_error_handling(family))
        return ":for i from=1 to=253 do={:do {/queue simple remove \"" + escaped(machine_name) +
               "$i\"} on-error={}}";
    return ":for velmora from=1 to=253 do={queue simple remove (\"" + escaped(machine_name) +
           "\" . $velmora)}";
}

}  // namespace orvex::gen
