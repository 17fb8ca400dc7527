#include "generators/tunnel.h"

#include <vector>

#include "generators/rate.h"
#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::string kind_word(TunnelKind kind) { return kind == TunnelKind::pptp ? "pptp" : "l2tp"; }

// rx/tx as the router sees them: rx is what the client sends, its upload.
std::string rate_limit(const TunnelServerFields& f) {
    return rate_bits(f.client_upload) + "/" + rate_bits(f.client_download);
}

// What the server listens on, accepted at the input chain above the default
// configuration's drop of everything not from the LAN. The L2TP server is
// set up without IPsec, so UDP 1701 is all it needs.
std::vector<std::string> server_accept_rules(TunnelKind kind) {
    if (kind == TunnelKind::pptp)
        return router::placed_filter_rules("pptp-server", {
                                                              "chain=input protocol=tcp dst-port=1723 action=accept",
                                                              "chain=input protocol=gre action=accept",
                                                          });
    return router::placed_filter_rules("l2tp-server", {"chain=input protocol=udp dst-port=1701 action=accept"});
}

}  // namespace

std::optional<std::string> server_timeout_problem(TunnelKind kind, const TunnelServerFields& f) {
    if (kind != TunnelKind::pptp) return std::nullopt;
    constexpr std::string_view zero = "00:00:00";
    const PppProfileOptions& p = f.profile;
    if (p.idle_timeout_on && p.idle_timeout.empty()) return "空闲超时不能为空!";
    if (p.idle_timeout_on && p.idle_timeout == zero) return "空闲超时不能为：00:00:00!";
    if (p.session_timeout_on && p.session_timeout.empty()) return "连接超时不能为空!";
    if (p.session_timeout_on && p.session_timeout == zero) return "连接超时不能为:00:00:00";
    return std::nullopt;
}

std::string tunnel_server_script(TunnelKind kind, const TunnelServerFields& f, Family family) {
    using text::script_value;
    // As on the PPPoE server: the router's side of the tunnel is the gateway
    // and the clients draw from the pool.
    // device-mode can switch the tunnel kind off (7.17 and later).
    std::vector<std::string> lines;
    if (has_default_configuration(family))
        lines = router::device_mode_lines(family, {kind_word(kind)}, kind_word(kind));
    lines.insert(lines.end(), {
        menu_path(family, "interface " + kind_word(kind) + "-server server set enabled=yes"),
        menu_path(family, "ip pool add name=") + name_value(family, f.pool_name) +
            " ranges=" + script_value(f.pool_range),
        menu_path(family, "ppp profile add name=") + name_value(family, f.profile_name) +
            " local-address=" + script_value(f.tunnel_gateway) + " remote-address=" + script_value(f.pool_name) +
            profile_options(f.profile, family) + " rate-limit=" + rate_limit(f) +
            " dns-server=" + script_value(f.primary_dns + "," + f.secondary_dns),
        menu_path(family, "ip firewall nat add chain=srcnat src-address=") + script_value(f.pool_range) +
            " action=masquerade",
    });
    if (has_default_configuration(family))
        for (std::string& rule : server_accept_rules(kind)) lines.push_back(std::move(rule));
    return text::join_crlf(lines);
}

std::optional<std::string> bound_mac_problem(bool bind_mac, std::string_view mac_as_typed) {
    if (!bind_mac) return std::nullopt;
    if (mac_as_typed.empty()) return "绑定的MAC不能为不能为空!";
    if (mac_as_typed == "00-00-00-00-00") return "绑定的MAC不能为:00-00-00-00-00";
    return std::nullopt;
}

std::string tunnel_account_line(TunnelKind kind, const TunnelAccountFields& f, Family family) {
    return menu_path(family, "ppp secret add name=") + name_value(family, f.account_user) +
           " password=" + name_value(family, f.account_password) + " service=" + kind_word(kind) +
           optional_part(f.bind_mac, "caller-id", f.account_mac) +
           " profile=" + text::script_value(f.account_profile);
}

namespace {

std::string client_line(TunnelKind kind, const TunnelClientFields& f, Family family, std::string_view default_route) {
    return menu_path(family, "interface " + kind_word(kind) + "-client add name=") +
           name_value(family, f.client_name) + " connect-to=" + text::script_value(f.server_address) +
           " user=" + name_value(family, f.server_user) + " password=" + name_value(family, f.server_password) +
           " add-default-route=" + std::string(default_route) + " disabled=no";
}

}  // namespace

std::string tunnel_client_line(TunnelKind kind, const TunnelClientFields& f, Family family) {
    return client_line(kind, f, family, "yes");
}

std::string tunnel_client_routes(TunnelKind kind, const TunnelClientFields& f, Carrier primary, Family family,
                                 std::span<const std::string> current_networks) {
    // The tunnel's own default route (distance 1) would beat the primary's
    // (distance 2) and carry everything: on 6.X and 7.X the tunnel adds none,
    // and only the routes below use it.
    const std::string_view default_route = routes_todays_carrier_networks(family) ? "no" : "yes";
    return client_line(kind, f, family, default_route) + std::string(text::crlf) +
           split_routes(primary, f.telecom_gateway, f.netcom_gateway, family, current_networks);
}

}  // namespace orvex::gen
