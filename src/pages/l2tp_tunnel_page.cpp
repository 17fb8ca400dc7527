// Page 22: L2TP server, accounts and client. Its twin is page 21 (PPTP).
#include "pages/registry.h"
#include "pages/tunnel_page.h"

namespace orvex::pages {

Page l2tp_tunnel_page() {
    constexpr auto kind = gen::TunnelKind::l2tp;
    const std::string server = "L2TP服务端安装设置";
    const std::string account = "添加L2TP帐号(以下脚本2.9.X/3.X系列通用)";
    const std::string client = "L2TP客户端安装设置(以下脚本2.9.X/3.X系列通用)";
    return make_page(
        {"l2tp_tunnel", {"&V.VPN", "&L L2TP设置"}, "L2TP设置", "L2TP服务器及客户端安装设置", "编辑框_输出_P2TP",
         {"按钮90", "按钮89", "按钮88", "按钮87"}},
        {
            edit("编辑框_L2TP_IP地址池", "pool_range", "IP地址池:", "172.16.253.2-172.16.253.254")
                .of(ValueKind::range).required().in(server)
                .with_hint("设置连接此L2TP服务器的客户端IP地址池(此IP地址池建议不要与局域网IP段一致,否则出错)"),
            edit("编辑框_L2TP_L2TP网关", "tunnel_gateway", "L2TP网关:", "172.16.253.1")
                .of(ValueKind::ipv4).required().in(server)
                .with_hint("(即L2TP客户端获取IP时的网关地址)"),
            edit("编辑框_L2TP_道选DNS", "primary_dns", "首选DNS:", "202.96.128.143").of(ValueKind::ipv4).required().in(server),
            edit("编辑框_L2TP_备用DNS", "secondary_dns", "备用DNS:", "202.96.128.86").of(ValueKind::ipv4).in(server).beside(),
            edit("编辑框_L2TP_IP地址池名称", "pool_name", "IP地址池名称:", "l2tp_pool").required().in(server)
                .with_hint("(设置多个L2TP服务时标识不能重复,否则请保持默认)"),
            edit("编辑框_L2TP_模板标识", "profile_name", "模板标识:", "l2tp_profile").required().in(server)
                .with_hint("(设置多个L2TP服务时摸板标识不能重复,否则请保持默认)"),
            edit("编辑框_L2TP_上传", "client_upload", "L2TP客户端限速 上传:", "100").of(ValueKind::rate).required().in(server)
                .with_hint("KByte/s"),
            edit("编辑框_L2TP_下载", "client_download", "下载:", "100").of(ValueKind::rate).required().in(server).beside()
                .with_hint("KByte/s"),
            check("选择框_P2TP_空闲超时", "idle_timeout_on", "空闲超时:", false).in(server),
            edit("编辑框_L2TP_空闲超时", "idle_timeout", "", "00:00:00").of(ValueKind::time).in(server).beside(),
            check("选择框_P2TP_连接超时", "session_timeout_on", "连接超时:", false).in(server).beside(),
            edit("编辑框_L2TP_连接超时", "session_timeout", "", "00:00:00").of(ValueKind::time).in(server).beside(),
            check("选择框_P2TP_使用压缩", "use_compression", "使用压缩", true).in(server),
            check("选择框_P2TP_使用VJ压缩", "use_vj_compression", "使用VJ压缩", true).in(server).beside(),
            check("选择框_P2TP_使用密码", "use_encryption", "使用加密", true).in(server).beside(),
            check("选择框_P2TP_更改TCPMSS", "change_tcp_mss", "更改TCP MSS", false).in(server).beside(),
            check("选择框_P2TP_帐号权限", "only_one", "一个帐号只能一个用户登陆", true).in(server).beside(),
            label("(如果对这些不熟请保持默认)").in(server).beside(),
            button("按钮_P2TP_自定义脚本生成2x3X", "生成2.9.X/3.X系列通用脚本",
                   tunnel::server_script(kind, gen::Family::v3)).family(gen::old_families).in(server),
            button("按钮_P2TP_自定义脚本生成6x", "生成6.X系列脚本", tunnel::server_script(kind, gen::Family::v6)).family(gen::Family::v6)
                .in(server).beside(),
            button("按钮_P2TP_自定义脚本生成7x", "生成7.X系列脚本", tunnel::server_script(kind, gen::Family::v7)).family(gen::Family::v7)
                .in(server).beside(),

            edit("编辑框_L2TP_模板标识二", "account_profile", "模板标识(与第二步的模板标识一致):", "l2tp_profile").required()
                .in(account),
            edit("编辑框_L2TP_用户名", "account_user", "用户名:", "VELMORA").required().in(account),
            edit("编辑框_L2TP_密码", "account_password", "密码:", "KESTREL-PLUM-593").required().in(account).beside().secret(),
            check("选择框_P2TP_绑定MAC", "bind_mac", "绑定MAC:", false).in(account),
            edit("编辑框_L2TP_MAC", "account_mac", "", "00-00-00-00-00").in(account).beside()
                .with_hint("(只允许帐号在这个MAC地址上连接)"),
            button("按钮_P2TP_自定义脚本生成", "生成脚本", tunnel::account_line(kind, gen::Family::v3)).family(gen::old_families)
                .in(account),
            button("按钮_P2TP_帐号脚本生成6x", "生成6.X系列脚本", tunnel::account_line(kind, gen::Family::v6)).family(gen::Family::v6)
                .in(account).beside(),
            button("按钮_P2TP_帐号脚本生成7x", "生成7.X系列脚本", tunnel::account_line(kind, gen::Family::v7)).family(gen::Family::v7)
                .in(account).beside(),

            edit("编辑框_L2TP_连接标识", "client_name", "连接标识:", "velmora_l2tp_client").required().in(client)
                .with_hint("(如果非多L2TP连接用户,这里请保持默认)"),
            edit("编辑框_L2TP_服务器IP", "server_address", "L2TP服务器器IP:", "202.96.134.134").required().in(client),
            edit("编辑框_L2TP_服务器用户名", "server_user", "用户名:", "VELMORA").required().in(client),
            edit("编辑框_L2TP_服务器密码", "server_password", "密码:", "QUILL-BARROW-7315").required().in(client).beside().secret(),
            edit("编辑框_L2TP_电信网关", "telecom_gateway", "电信网关:", "202.96.134.134").of(ValueKind::ipv4).in(client)
                .with_hint("(单线用户这里可以不用设置)"),
            edit("编辑框_L2TP_网通网关", "netcom_gateway", "网通网关:", "172.16.254.1").of(ValueKind::ipv4).in(client)
                .with_hint("(单线用户这里可以不用设置)"),
            button("按钮_P2TP_生成作为默认路由脚本", "生成作为默认路由脚本",
                   tunnel::client_default_route(kind, gen::Family::v3)).family(gen::old_families).in(client),
            button("按钮_P2TP_生成电信为主", "生成作为电信为主,网通为辅路由表",
                   tunnel::client_routes(kind, gen::Carrier::telecom, gen::Family::v3)).family(gen::old_families).in(client),
            button("按钮_P2TP_生成网通为主", "生成作为网通为主,电信为辅路由表",
                   tunnel::client_routes(kind, gen::Carrier::netcom, gen::Family::v3)).family(gen::old_families).in(client),
            button("按钮_P2TP_生成作为默认路由脚本6x", "6.X默认路由脚本", tunnel::client_default_route(kind, gen::Family::v6)).family(gen::Family::v6)
                .in(client).new_row(),
            button("按钮_P2TP_生成电信为主6x", "6.X电信为主路由表",
                   tunnel::client_routes(kind, gen::Carrier::telecom, gen::Family::v6)).family(gen::Family::v6).in(client).beside(),
            button("按钮_P2TP_生成网通为主6x", "6.X网通为主路由表",
                   tunnel::client_routes(kind, gen::Carrier::netcom, gen::Family::v6)).family(gen::Family::v6).in(client).beside(),
            button("按钮_P2TP_生成作为默认路由脚本7x", "7.X默认路由脚本", tunnel::client_default_route(kind, gen::Family::v7)).family(gen::Family::v7)
                .in(client).new_row(),
            button("按钮_P2TP_生成电信为主7x", "7.X电信为主路由表",
                   tunnel::client_routes(kind, gen::Carrier::telecom, gen::Family::v7)).family(gen::Family::v7).in(client).beside(),
            button("按钮_P2TP_生成网通为主7x", "7.X网通为主路由表",
                   tunnel::client_routes(kind, gen::Carrier::netcom, gen::Family::v7)).family(gen::Family::v7).in(client).beside(),
        });
}

}  // namespace orvex::pages
