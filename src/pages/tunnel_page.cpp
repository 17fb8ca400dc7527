#include "pages/tunnel_page.h"

#include "pages/carrier_choice.h"

#include "pages/ppp_profile_fields.h"

namespace orvex::pages::tunnel {

namespace {

constexpr const char* default_route_notice =
    "如果你设置过默认路由规则\r\n请修改为202.96.134.134走原来默认路由！";
constexpr const char* telnet_notice = "请开启Telnet服务,然后用超级终端连接运行此脚本!\r\n否则会出错!";

gen::TunnelServerFields server_fields(const PageState& s) {
    return {
        .pool_range = s.field("pool_range"),
        .tunnel_gateway = s.field("tunnel_gateway"),
        .primary_dns = s.field("primary_dns"),
        .secondary_dns = s.field("secondary_dns"),
        .pool_name = s.field("pool_name"),
        .profile_name = s.field("profile_name"),
        .client_upload = s.field("client_upload"),
        .client_download = s.field("client_download"),
        .profile = ppp_profile_options(s),
    };
}

gen::TunnelAccountFields account_fields(const PageState& s) {
    return {
        .account_profile = s.field("account_profile"),
        .account_user = s.field("account_user"),
        .account_password = s.field("account_password"),
        .bind_mac = s.checked("bind_mac"),
        .account_mac = s.field("account_mac"),
    };
}

gen::TunnelClientFields client_fields(const PageState& s) {
    return {
        .client_name = s.field("client_name"),
        .server_address = s.field("server_address"),
        .server_user = s.field("server_user"),
        .server_password = s.field("server_password"),
        .telecom_gateway = s.field("telecom_gateway"),
        .netcom_gateway = s.field("netcom_gateway"),
    };
}

}  // namespace

Action server_script(gen::TunnelKind kind, gen::Family family) {
    return [kind, family](PageContext& c) {
        const auto fields = server_fields(c.state);
        if (const auto problem = gen::server_timeout_problem(kind, fields)) {
            c.dialogs().message(*problem);
            return;
        }
        c.state.write_output(gen::tunnel_server_script(kind, fields, family));
    };
}

Action account_line(gen::TunnelKind kind, gen::Family family) {
    return [kind, family](PageContext& c) {
        const auto fields = account_fields(c.state);
        if (const auto problem = gen::bound_mac_problem(fields.bind_mac, c.state.raw("account_mac"))) {
            c.dialogs().message(*problem);
            return;
        }
        c.state.write_output(gen::tunnel_account_line(kind, fields, family));
    };
}

Action client_default_route(gen::TunnelKind kind, gen::Family family) {
    return [kind, family](PageContext& c) {
        c.state.write_output(gen::tunnel_client_line(kind, client_fields(c.state), family));
        c.dialogs().message(default_route_notice);
    };
}

Action client_routes(gen::TunnelKind kind, gen::Carrier primary, gen::Family family) {
    return [kind, primary, family](PageContext& c) {
        // 6.X/7.X: the other carrier's networks from today's lists (Netcom is
        // Unicom now); the old families keep their tables.
        const auto secondary = primary == gen::Carrier::telecom ? carriers::Carrier::unicom : carriers::Carrier::telecom;
        const gen::CarrierNetworks today = gen::routes_todays_carrier_networks(family)
                                               ? carrier_choice::networks(c.env, secondary)
                                               : gen::CarrierNetworks{};
        c.state.write_output(gen::tunnel_client_routes(kind, client_fields(c.state), primary, family, today.networks));
        c.dialogs().message(telnet_notice);
    };
}

}  // namespace orvex::pages::tunnel
