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
    out.push_back(place_tagged_rules(comment));
    return out;
}

std::string place_tagged_rules(std::string_view comment_value) {
    const std::string comment(comment_value);
    // The destination is the first rule that is not ours: on a blank router
    // there is none and nothing moves; a second paste of the same script
    // never names one of the rules being moved. Dynamic rules (the FastTrack
    // counter the router lists first) cannot be a destination.
    const std::string others = "[" + std::string(filter) + " find where !dynamic and comment!=" + comment + "]";
    return ":if ([:len " + others + "] > 0) do={" + std::string(filter) + " move [" + std::string(filter) +
           " find where comment=" + comment + "] destination=[:pick " + others + " 0]}";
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
    return device_mode_note(std::vector<std::string_view>{feature});
}

std::string device_mode_note(const std::vector<std::string_view>& features) {
    std::string settings;
    for (std::string_view f : features) settings += " " + std::string(f) + "=yes";
    return "# Needs device-mode" + settings + " (RouterOS 7.17+)";
}

std::vector<std::string> device_mode_lines(Family family, const std::vector<std::string_view>& needs,
                                           std::string_view checked) {
    std::vector<std::string> lines{device_mode_note(needs)};
    if (family == Family::v7) lines.push_back(device_mode_check(checked));
    return lines;
}

std::string device_mode_check(std::string_view feature) {
    const std::string f(feature);
    // The read goes through :parse so that a 7.X release without the
    // device-mode menu fails it at run time, inside on-error, instead of
    // refusing the whole script. get answers a boolean (false) or, on some
    // releases, the word no.
    return ":do {:if ([:tostr [[:parse \":return [/system device-mode get " + f +
           "]\"]]] ~ \"^(false|no)\\$\") do={:log warning \"device-mode " + f +
           " is off: this script does nothing until it is turned on at the router\"}} on-error={}";
}

}  // namespace orvex::gen::router
