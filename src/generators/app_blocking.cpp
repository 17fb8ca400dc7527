#include "generators/app_blocking.h"

#include <vector>

#include "text/text.h"

namespace orvex::gen {

namespace {

// The line that opens a block of `add` lines. The old families' scripts wrote
// it with a blank after the slash and at the end; today's write the menu words.
std::string menu_line(Family family, std::string_view menu) {
    if (is_current(family)) return "/" + std::string(menu);
    return "/ " + std::string(menu) + " ";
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
    const std::string line_end = is_current(family) ? "" : " ";
    std::vector<std::string> lines{menu_line(family, "ip firewall address-list")};
    for (std::string_view address : xuanfeng_servers)
        lines.push_back("add list=\"BlockadeQqXuanFeng\" address=" + std::string(address) +
                        " comment=\"\" disabled=no" + line_end);
    lines.push_back(menu_line(family, "ip firewall filter"));
    lines.push_back(
        "add chain=forward dst-address-list=\"BlockadeQqXuanFeng\" action=drop "
        "comment=\"BlockadeQqXuanFeng\" disabled=no");
    return text::join_crlf(lines);
}

std::string placeholder_script(Family family) {
    return text::join_crlf({menu_line(family, "ip firewall address-list"), "#最功能暂时未完善"});
}

}  // namespace orvex::gen
