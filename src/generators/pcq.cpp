#include "generators/pcq.h"

#include <vector>

#include "generators/rate.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::vector<std::string> queue_lines(const std::string& up, const std::string& down,
                                     const std::string& down_parent, const std::string& up_parent) {
    return {
        R"(/ queue type add name="PCQ-up" kind=pcq pcq-rate=)" + rate_bits(up) +
            " pcq-limit=50 pcq-classifier=src-address pcq-total-limit=2000",
        R"(/ queue type add name="PCQ-down" kind=pcq pcq-rate=)" + rate_bits(down) +
            " pcq-limit=50 pcq-classifier=dst-address pcq-total-limit=2000",
        "/ ip firewall mangle add chain=prerouting action=mark-packet new-packet-mark=all-mark passthrough=yes",
        R"(/ queue tree add name="PCQdown" parent=)" + down_parent + " queue=PCQ-down packet-mark=all-mark",
        R"(/ queue tree add name="PCQup" parent=)" + up_parent + " queue=PCQ-up packet-mark=all-mark",
    };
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

std::string monitor_entry(const MonitorRole& role, const PcqMonitor& m) {
    return "add name=\"" + std::string(role.name) + "\" interface=" + m.interface +
           " traffic=" + role.traffic + " trigger=" + role.trigger +
           " threshold=" + monitor_threshold(m.threshold) + " on-event=" + role.event +
           R"( comment="" disabled=no)";
}

// The scripts the monitors run: each turns one tree entry on or off when it
// is not in that state yet.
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

}  // namespace

std::string pcq_dynamic_script_v2_9(const PcqDynamicFields& f) {
    std::vector<std::string> lines = queue_lines(f.pcq_up, f.pcq_down, f.pcq_interface, "ether1");
    lines.push_back("/ tool traffic-monitor");
    for (std::size_t i = 0; i < f.monitors.size(); ++i)
        lines.push_back(monitor_entry(monitor_roles[i], f.monitors[i]));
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

std::string pcq_dynamic_script_v3(const PcqDynamicFields& f) {
    std::vector<std::string> lines = queue_lines(f.pcq_up, f.pcq_down, f.pcq_interface, "ether1");
    for (std::size_t i = 0; i < f.monitors.size(); ++i)
        lines.push_back("/ tool traffic-monitor " + monitor_entry(monitor_roles[i], f.monitors[i]));
    for (const SwitchScript& s : switch_scripts)
        lines.push_back("/ system script add name=\"" + std::string(s.name) +
                        R"(" source=":if ([/queue tree get [/queue tree find  name=\")" + s.entry +
                        R"(\"] disable ]=)" + s.disabled_now + " ) " + switch_action(s) +
                        "\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox");
    return text::join_crlf(lines);
}

std::string pcq_overall_script(const PcqOverallFields& f) {
    return text::join_crlf(queue_lines(f.pcq_total_up, f.pcq_total_down, f.pcq_total_interface,
                                       f.pcq_total_interface)) +
           std::string(text::crlf);
}

}  // namespace orvex::gen
