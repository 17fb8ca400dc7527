// PPTP and L2TP: the tunnel server, its accounts, and this router as a tunnel
// client. The two kinds share every script; they differ in the kind word, in
// what the server listens on and in the time-out checks (PPTP only).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generators/ppp_profile.h"
#include "generators/route_table.h"

namespace orvex::gen {

enum class TunnelKind { pptp, l2tp };

struct TunnelServerFields {
    std::string pool_range, tunnel_gateway, primary_dns, secondary_dns, pool_name, profile_name,
        client_upload, client_download;  // rates in KByte/s
    PppProfileOptions profile;
};

struct TunnelAccountFields {
    std::string account_profile, account_user, account_password;
    bool bind_mac = false;
    std::string account_mac;
};

struct TunnelClientFields {
    std::string client_name, server_address, server_user, server_password, telecom_gateway,
        netcom_gateway;
};

// The message of the first failing time-out check; L2TP checks none.
std::optional<std::string> server_timeout_problem(TunnelKind kind, const TunnelServerFields& f);
// Four lines, no line break after the last. 6.X and 7.X: the device-mode
// lines first, then the four, then the accept rules for what the server
// listens on, placed above the default rules.
std::string tunnel_server_script(TunnelKind kind, const TunnelServerFields& f, Family family);

// The message of the first failing MAC check when the account is bound to a
// MAC. The checks look at the MAC as typed, before trimming.
std::optional<std::string> bound_mac_problem(bool bind_mac, std::string_view mac_as_typed);
// One line, no line break.
std::string tunnel_account_line(TunnelKind kind, const TunnelAccountFields& f, Family family);

// One line, no line break: the tunnel becomes the default route.
std::string tunnel_client_line(TunnelKind kind, const TunnelClientFields& f, Family family);
// The client line, then the other carrier's networks over its gateway and the
// default route over the primary's (split_routes). On 6.X and 7.X the tunnel
// adds no default route of its own. No line break at the end.
std::string tunnel_client_routes(TunnelKind kind, const TunnelClientFields& f, Carrier primary, Family family,
                                 std::span<const std::string> current_networks = {});

}  // namespace orvex::gen
