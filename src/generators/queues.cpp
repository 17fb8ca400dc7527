#include "generators/queues.h"

#include "generators/rate.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::string head(Family family, const QueueFields& f) {
    if (family == Family::v2_9)
        return ":for velmora from " + f.first_number + " to " + f.last_number +
               " do={/queue simple add name=(" + f.machine_name + " . $velmora) dst-address=(" +
               f.ip_prefix + ". . $velmora) ";
    return ":for velmora from=" + f.first_number + " to=" + f.last_number +
           " do={queue simple add name=(\"" + f.machine_name + "\" . $velmora) dst-address=(\"" +
           f.ip_prefix + ".\". $velmora) ";
}

std::string max_limit(const QueueFields& f) {
    return "max-limit=" + rate_bits(f.max_down) + "/" + rate_bits(f.max_up) + " interface=all";
}

std::string limit_at(const QueueFields& f) {
    return "limit-at=" + rate_bits(f.avg_down) + "/" + rate_bits(f.avg_up) + " ";
}

std::string body(const QueueFields& f) {
    if (f.professional)
        return limit_at(f) + max_limit(f) + " parent=none priority=8 queue=default/default" +
               " burst-limit=" + rate_bits(f.burst_limit_down) + "/" + rate_bits(f.burst_limit_up) +
               " burst-threshold=" + rate_bits(f.burst_threshold_down) + "/" +
               rate_bits(f.burst_threshold_up) +
               " burst-time=" + f.burst_time_down + "s/" + f.burst_time_up + "s" +
               " total-queue=default target-address=" + f.target_range;
    if (f.average) return limit_at(f) + max_limit(f);
    return max_limit(f);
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

std::string tail(const QueueFields& f) {
    return f.timed ? " time=" + time_spec(f) + " disabled=no}" : " disabled=no}";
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
    return head(family, f) + body(f) + tail(f);
}

std::string queue_removal_line(std::string_view machine_name) {
    return ":for velmora from=1 to=253 do={queue simple remove (\"" + std::string(machine_name) +
           "\" . $velmora)}";
}

}  // namespace orvex::gen
