#include "generators/router_defaults.h"

#include "text/text.h"

namespace orvex::gen::router {

namespace {

constexpr std::string_view filter = "/ip firewall filter";

}  // namespace

std::vector<std::string> placed_filter_rules(std::string_view tag, const std::vector<std::string>& rules) {
    std::vector<std::string> out;
    out.reserve(rules.size() + 1);
    const std::string comment = text::script_value(tag);
    for (const std::string& rule : rules) {
        out.push_back(std::string(filter) + " add " + rule + " comment=" + comment);
    }
    // With nothing above them there is nothing to move past. The target is
    // the first static rule: the dynamic FastTrack counter rule that the
    // router lists first cannot be moved around.
    const std::string find_static = "[" + std::string(filter) + " find dynamic=no]";
    out.push_back(":if ([:len " + find_static + "] > " + std::to_string(rules.size()) + ") do={" +
                  std::string(filter) + " move [" + std::string(filter) + " find comment=" + comment +
                  "] destination=[:pick " + find_static + " 0]}");
    return out;
}

std::vector<std::string> fasttrack_skip_marked() {
    return {
        "# FastTrack now skips marked connections. Undo: /ip firewall filter "
        "unset [find action=fasttrack-connection] value-name=connection-mark",
        std::string(filter) + " set [find action=fasttrack-connection] connection-mark=no-mark",
    };
}

std::vector<std::string> fasttrack_off() {
    return {
        "# FastTrack disabled so queues see every packet. Undo: /ip firewall filter enable "
        "[find action=fasttrack-connection]",
        std::string(filter) + " disable [find action=fasttrack-connection]",
    };
}

std::vector<std::string> dns_wan_drop(const std::vector<std::string>& wan_interfaces) {
    std::vector<std::string> rules;
    for (const std::string& wan : wan_interfaces) {
        const std::string in = " in-interface=" + text::script_value(wan);
        rules.push_back("chain=input protocol=udp dst-port=53" + in + " action=drop");
        rules.push_back("chain=input protocol=tcp dst-port=53" + in + " action=drop");
    }
    return placed_filter_rules("dns-wan-drop", rules);
}

std::string device_mode_note(std::string_view feature) {
    return "# Needs device-mode " + std::string(feature) + "=yes (RouterOS 7.17+)";
}

std::string device_mode_check(std::string_view feature) {
    const std::string f(feature);
    return ":do {:if ([:tostr [/system device-mode get " + f + "]] ~ \"^(false|no)\\$\") do={:log warning \"device-mode " +
           f + " is off: this script will not run until it is turned on\"}} on-error={}";
}

}  // namespace orvex::gen::router
