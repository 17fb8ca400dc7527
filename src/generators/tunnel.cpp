#include "generators/tunnel.h"

#include "generators/rate.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::string kind_word(TunnelKind kind) { return kind == TunnelKind::pptp ? "pptp" : "l2tp"; }

// The two pages were written apart and put the rates the other way round.
std::string rate_limit(TunnelKind kind, const TunnelServerFields& f) {
    const std::string up = rate_bits(f.client_upload), down = rate_bits(f.client_download);
    return kind == TunnelKind::pptp ? up + "/" + down : down + "/" + up;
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

std::string tunnel_server_script(TunnelKind kind, const TunnelServerFields& f) {
    return text::join_crlf({
        "/ interface " + kind_word(kind) + "-server server set enabled=yes",
        "/ ip pool add name=\"" + f.pool_name + "\" ranges=" + f.pool_range,
        "/ ppp profile add name=\"" + f.profile_name + "\" local-address=" + f.pool_name +
            " remote-address=" + f.tunnel_gateway + profile_options(f.profile) + " rate-limit=" + rate_limit(kind, f) +
            " dns-server=" + f.primary_dns + "," + f.secondary_dns,
        "/ ip firewall nat add chain=srcnat src-address=" + f.pool_range + " action=masquerade",
    });
}

std::optional<std::string> bound_mac_problem(bool bind_mac, std::string_view mac_as_typed) {
    if (!bind_mac) return std::nullopt;
    if (mac_as_typed.empty()) return "绑定的MAC不能为不能为空!";
    if (mac_as_typed == "00-00-00-00-00") return "绑定的MAC不能为:00-00-00-00-00";
    return std::nullopt;
}

std::string tunnel_account_line(TunnelKind kind, const TunnelAccountFields& f) {
    return "/ ppp secret add name=\"" + f.account_user + "\" password=\"" + f.account_password +
           "\" service=" + kind_word(kind) + optional_part(f.bind_mac, "caller-id", f.account_mac) +
           " profile=" + f.account_profile;
}

std::string tunnel_client_line(TunnelKind kind, const TunnelClientFields& f) {
    return "/ interface " + kind_word(kind) + "-client add name=\"" + f.client_name +
           "\" connect-to=" + f.server_address + " user=\"" + f.server_user + "\" password=\"" +
           f.server_password + "\" add-default-route=yes disabled=no";
}

std::string tunnel_client_routes(TunnelKind kind, const TunnelClientFields& f, Carrier primary) {
    return tunnel_client_line(kind, f) + std::string(text::crlf) +
           split_routes(primary, f.telecom_gateway, f.netcom_gateway);
}

}  // namespace orvex::gen
