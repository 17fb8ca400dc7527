#include "generators/app_blocking.h"

#include <vector>

#include "text/text.h"

namespace orvex::gen {

std::string xunlei_script() {
    std::vector<std::string> lines{"/ ip firewall address-list "};
    for (const BlockedServer& s : xunlei_servers)
        lines.push_back("add list=\"BlockadeXunlei\" address=" + std::string(s.address) +
                        " comment=\"" + std::string(s.comment) + "\" disabled=no");
    lines.push_back("/ ip firewall filter ");
    lines.push_back(
        "add chain=forward dst-address-list=\"BlockadeXunlei\" action=drop "
        "comment=\"BlockadeXunlei-091206\" disabled=no");
    return text::join_crlf(lines);
}

std::string xuanfeng_script() {
    std::vector<std::string> lines{"/ ip firewall address-list "};
    for (std::string_view address : xuanfeng_servers)
        lines.push_back("add list=\"BlockadeQqXuanFeng\" address=" + std::string(address) +
                        " comment=\"\" disabled=no ");
    lines.push_back("/ ip firewall filter ");
    lines.push_back(
        "add chain=forward dst-address-list=\"BlockadeQqXuanFeng\" action=drop "
        "comment=\"BlockadeQqXuanFeng\" disabled=no");
    return text::join_crlf(lines);
}

std::string placeholder_script() {
    return text::join_crlf({"/ ip firewall address-list ", "#最功能暂时未完善"});
}

std::string keyword_rule(const KeywordFields& f) {
    const std::string source =
        f.source ? " src-address=" + f.source->ip + "/" + f.source->mask : std::string();
    return "/ ip firewall filter add chain=forward" + source + " content=\"" + f.keyword +
           "\" action=drop comment=\"" + f.comment + "\" disabled=no";
}

}  // namespace orvex::gen
