#include "generators/pcq.h"

#include <vector>

#include "generators/rate.h"
#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

using text::script_value;

// The rates of both queue types and the interface the limits are for.
struct QueueSetup {
    const std::string &up, &down, &interface;
};

// 2.9.X and 3.X: one mark on all traffic feeds both tree entries. The
// dynamic page always hangs the upload entry on ether1.
std::vector<std::string> old_queue_lines(const QueueSetup& q, const std::string& up_parent) {
    return {
        R"(/ queue type add name="PCQ-up" kind=pcq pcq-rate=)" + rate_bits(q.up) +
            " pcq-limit=50 pcq-classifier=src-address pcq-total-limit=2000",
        R"(/ queue type add name="PCQ-down" kind=pcq pcq-rate=)" + rate_bits(q.down) +
            " pcq-limit=50 pcq-classifier=dst-address pcq-total-limit=2000",
        "/ ip firewall mangle add chain=prerouting action=mark-packet new-packet-mark=all-mark passthrough=yes",
        R"(/ queue tree add name="PCQdown" parent=)" + script_value(q.interface) +
            " queue=PCQ-down packet-mark=all-mark",
        R"(/ queue tree add name="PCQup" parent=)" + script_value(up_parent) +
            " queue=PCQ-up packet-mark=all-mark",
    };
}

// 6.X and 7.X: a tree entry on an interface only sees what leaves by it, and
// of two entries with one mark only the first gets the packets. So upload
// (leaving by the line's interface) and download (arriving by it) get marks
// of their own, and both entries hang on the global queue. The PCQ sizes are
// left at the families' defaults: 7.X counts them in KiB, not packets.
std::vector<std::string> current_queue_lines(const QueueSetup& q, const std::string& tree_state) {
    const std::string interface = script_value(q.interface);
    // Fasttracked packets skip mangle and the global queue tree.
    std::vector<std::string> lines = router::fasttrack_off();
    lines.insert(lines.end(), {
        "/queue type add name=PCQ-up kind=pcq pcq-rate=" + rate_bits(q.up) + " pcq-classifier=src-address",
        "/queue type add name=PCQ-down kind=pcq pcq-rate=" + rate_bits(q.down) +
            " pcq-classifier=dst-address",
        "/ip firewall mangle add chain=forward out-interface=" + interface +
            " action=mark-packet new-packet-mark=pcq-upload passthrough=yes",
        "/ip firewall mangle add chain=forward in-interface=" + interface +
            " action=mark-packet new-packet-mark=pcq-download passthrough=yes",
        "/queue tree add name=PCQdown parent=global queue=PCQ-down packet-mark=pcq-download" + tree_state,
        "/queue tree add name=PCQup parent=global queue=PCQ-up packet-mark=pcq-upload" + tree_state,
    });
    return lines;
}

// In the order of the monitor fields.
struct MonitorRole {
    const char* name;
    const char* traffic;
    const char* trigger;
    const char* event;
};
constexpr MonitorRole monitor_roles[] = {
    {"PCQdownon", "received", "above", "downon"},
    {"PCQdownoff", "received", "below", "downoff"},
    {"PCQupon", "transmitted", "above", "upon"},
    {"PCQupoff", "transmitted", "below", "upoff"},
};

std::string monitor_arguments(Family family, const MonitorRole& role, const PcqMonitor& m) {
    return "interface=" + script_value(m.interface) + " traffic=" + role.traffic +
           " trigger=" + role.trigger + " threshold=" + monitor_threshold(family, m.threshold) +
           " on-event=" + role.event;
}

std::string old_monitor_entry(Family family, const MonitorRole& role, const PcqMonitor& m) {
    return "add name=\"" + std::string(role.name) + "\" " + monitor_arguments(family, role, m) +
           R"( comment="" disabled=no)";
}

// The scripts the monitors run: each turns one tree entry on or off.
struct SwitchScript {
    const char* name;
    const char* entry;
    const char* disabled_now;
    const char* action;
};
constexpr SwitchScript switch_scripts[] = {
    {"upon", "PCQup", "true", "enable"},
    {"upoff", "PCQup", "false", "disable"},
    {"downon", "PCQdown", "true", "enable"},
    {"downoff", "PCQdown", "false", "disable"},
};

std::string switch_action(const SwitchScript& s) {
    return std::string("do={/queue tree ") + s.action + " " + s.entry + "}";
}

std::string dynamic_v2_9(const PcqDynamicFields& f, const QueueSetup& q) {
    std::vector<std::string> lines = old_queue_lines(q, "ether1");
    lines.push_back("/ tool traffic-monitor");
    for (std::size_t i = 0; i < f.monitors.size(); ++i)
        lines.push_back(old_monitor_entry(Family::v2_9, monitor_roles[i], f.monitors[i]));
    lines.push_back("/ system script");
    for (const SwitchScript& s : switch_scripts) {
        lines.push_back("add name=\"" + std::string(s.name) +
                        R"(" source=":if \(\[ /queue tree get \[/queue tree find \)");
        lines.push_back(R"(    name=\")" + std::string(s.entry) + R"(\"\] disable \]=)" +
                        s.disabled_now + R"( \) )" + switch_action(s) + R"(" \)");
        lines.push_back("    policy=ftp,reboot,read,write,policy,test,winbox,password");
    }
    return text::join_crlf(lines);
}

std::string dynamic_v3(const PcqDynamicFields& f, const QueueSetup& q) {
    std::vector<std::string> lines = old_queue_lines(q, "ether1");
    for (std::size_t i = 0; i < f.monitors.size(); ++i)
        lines.push_back("/ tool traffic-monitor " + old_monitor_entry(Family::v3, monitor_roles[i], f.monitors[i]));
    for (const SwitchScript& s : switch_scripts)
        lines.push_back("/ system script add name=\"" + std::string(s.name) +
                        R"(" source=":if ([/queue tree get [/queue tree find  name=\")" + s.entry +
                        R"(\"] disable ]=)" + s.disabled_now + " ) " + switch_action(s) +
                        "\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox");
    return text::join_crlf(lines);
}

// The entries start switched off: the monitors turn them on once a line is
// busy. Enabling an entry that is on already does no harm, so the scripts
// need no test and only the read and write policies.
std::string dynamic_current(Family family, const PcqDynamicFields& f, const QueueSetup& q) {
    std::vector<std::string> lines = current_queue_lines(q, " disabled=yes");
    for (const SwitchScript& s : switch_scripts)
        lines.push_back("/system script add name=" + std::string(s.name) + " source=\"/queue tree " +
                        s.action + " " + s.entry + "\" policy=read,write");
    for (std::size_t i = 0; i < f.monitors.size(); ++i)
        lines.push_back("/tool traffic-monitor add name=" + std::string(monitor_roles[i].name) + " " +
                        monitor_arguments(family, monitor_roles[i], f.monitors[i]));
    return text::join_crlf(lines);
}

}  // namespace

std::string pcq_dynamic_script(Family family, const PcqDynamicFields& f) {
    const QueueSetup q{f.pcq_up, f.pcq_down, f.pcq_interface};
    switch (family) {
        case Family::v2_9: return dynamic_v2_9(f, q);
        case Family::v3: return dynamic_v3(f, q);
        case Family::v6:
        case Family::v7: return dynamic_current(family, f, q);
    }
    return "";
}

std::string pcq_overall_script(Family family, const PcqOverallFields& f) {
    const QueueSetup q{f.pcq_total_up, f.pcq_total_down, f.pcq_total_interface};
    return text::lines_crlf(queues_by_target(family) ? current_queue_lines(q, "")
                                                     : old_queue_lines(q, f.pcq_total_interface));
}

}  // namespace orvex::gen
