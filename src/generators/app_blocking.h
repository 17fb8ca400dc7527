// Scripts that block applications by their servers' addresses. Every script
// is lines joined with CR LF, without a line end after the last.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generators/family.h"

namespace orvex::gen {

struct BlockedServer {
    std::string_view address;
    std::string_view comment;
};

// Xunlei's multi-source download servers: Telecom, then Netcom.
inline constexpr std::array<BlockedServer, 8> xunlei_servers{{
    {"58.61.39.206", "tel"},
    {"58.61.39.209", "tel"},
    {"58.61.39.211", "tel"},
    {"58.61.39.212", "tel"},
    {"58.61.39.214", "tel"},
    {"123.129.242.168", "cnc"},
    {"123.129.242.169", "cnc"},
    {"123.129.242.170", "cnc"},
}};

// QQ Xuanfeng's resource servers.
inline constexpr std::array<std::string_view, 4> xuanfeng_servers{
    "124.115.5.173",
    "119.147.18.173",
    "117.95.243.97",
    "124.115.0.180",
};

// The 2.9 and 3 families read the same. The 6 and 7 families' buttons block
// by domain name instead (blocked_service below): these old lists are
// addresses of 2009 that belong to others today.
std::string xunlei_script(Family family);
std::string xuanfeng_script(Family family);
// For the applications whose servers are not collected yet.
std::string placeholder_script(Family family);

// 6.X and 7.X block a service by what identifies it today, its domain names:
// address-list entries by name (the router resolves them and keeps the
// addresses current) and, for HTTPS, the TLS server name. A service with
// no names blocks nothing soundly.
struct BlockedService {
    std::string_view list;                     // the address list, also the rules' comment
    std::vector<std::string_view> names;       // resolved into the list
    std::vector<std::string_view> tls_hosts;   // patterns of tls-host=
};

enum class App { xunlei, xuanfeng, qq_music, qq_chat, pplive, qq_live };

// The names a service is known by today, or nothing where no name sets it
// apart from what must keep working (Xunlei's downloads from its login,
// QQ chat from Tencent's other services) or the service is gone (Xuanfeng).
std::optional<BlockedService> blocked_service(App app);

// The list entries, then the drop rules placed above the default rules.
std::string domain_block_script(const BlockedService& service);

}  // namespace orvex::gen
