#include "generators/app_blocking.h"

#include <vector>

#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

// The old families' exports leave a blank at the end of these lines.
std::string_view line_end(Family family) { return spells_out_defaults(family) ? " " : ""; }

// The line that opens a block of `add` lines.
std::string menu_line(Family family, std::string_view menu) {
    return menu_path(family, menu) + std::string(line_end(family));
}

}  // namespace

std::string xunlei_script(Family family) {
    std::vector<std::string> lines{menu_line(family, "ip firewall address-list")};
    for (const BlockedServer& s : xunlei_servers)
        lines.push_back("add list=\"BlockadeXunlei\" address=" + std::string(s.address) +
                        " comment=\"" + std::string(s.comment) + "\" disabled=no");
    lines.push_back(menu_line(family, "ip firewall filter"));
    lines.push_back(
        "add chain=forward dst-address-list=\"BlockadeXunlei\" action=drop "
        "comment=\"BlockadeXunlei-091206\" disabled=no");
    return text::join_crlf(lines);
}

std::string xuanfeng_script(Family family) {
    std::vector<std::string> lines{menu_line(family, "ip firewall address-list")};
    for (std::string_view address : xuanfeng_servers)
        lines.push_back("add list=\"BlockadeQqXuanFeng\" address=" + std::string(address) +
                        " comment=\"\" disabled=no" + std::string(line_end(family)));
    lines.push_back(menu_line(family, "ip firewall filter"));
    lines.push_back(
        "add chain=forward dst-address-list=\"BlockadeQqXuanFeng\" action=drop "
        "comment=\"BlockadeQqXuanFeng\" disabled=no");
    return text::join_crlf(lines);
}

std::string placeholder_script(Family family) {
    return text::join_crlf({menu_line(family, "ip firewall address-list"), "#最功能暂时未完善"});
}

std::optional<BlockedService> blocked_service(App app) {
    switch (app) {
        // QQ Music's site and player API, and its streaming servers.
        case App::qq_music:
            return BlockedService{"BlockadeQqMusic",
                                  {"y.qq.com", "c.y.qq.com", "u.y.qq.com"},
                                  {"y.qq.com", "*.y.qq.com", "*.qqmusic.qq.com"}};
        // PPLive lives on as PPTV, under both names.
        case App::pplive:
            return BlockedService{"BlockadePPlive",
                                  {"pptv.com", "www.pptv.com", "pplive.com", "www.pplive.com"},
                                  {"pptv.com", "*.pptv.com", "pplive.com", "*.pplive.com"}};
        // QQLive became Tencent Video.
        case App::qq_live:
            return BlockedService{"BlockadeQqLive", {"v.qq.com"}, {"v.qq.com", "*.v.qq.com"}};
        case App::xunlei:
        case App::xuanfeng:
        case App::qq_chat:
            break;
    }
    return std::nullopt;
}

std::string domain_block_script(const BlockedService& service) {
    const std::string list = text::script_value(service.list);
    std::vector<std::string> lines;
    for (std::string_view name : service.names)
        lines.push_back("/ip firewall address-list add list=" + list + " address=" + text::script_value(name));
    std::vector<std::string> rules{"chain=forward dst-address-list=" + list + " action=drop"};
    for (std::string_view host : service.tls_hosts)
        // Quoted: a bare value starting with * reads as an item number.
        rules.push_back("chain=forward protocol=tcp tls-host=\"" + text::escaped(host) + "\" action=drop");
    for (std::string& line : router::placed_filter_rules(service.list, rules)) lines.push_back(std::move(line));
    return text::join_crlf(lines);
}

}  // namespace orvex::gen
