// Page 23: the router as a PPPoE access server.
#include "generators/pppoe_server.h"
#include "pages/ppp_profile_fields.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

// Reads the whole form into one struct. The optional values travel beside their switches:
// client_upload and client_download are passed even when rate_limit_on is off, so the generator
// has to look at the switch first. The secondary DNS is the one address here that is not marked
// required and may be empty. The last member comes from ppp_profile_options(), which reads the
// same PageState under fixed keys such as "idle_timeout_on" and "only_one".
gen::PppoeServerFields read_fields(const PageState& s) {
    // The initializers must stay in the order in which PppoeServerFields declares its members,
    // with the nested profile last.
    return {
        .service_name = s.field("service_name"),
        .pppoe_interface = s.field("pppoe_interface"),
        .pool_range = s.field("pool_range"),
        .pppoe_gateway = s.field("pppoe_gateway"),
        .primary_dns = s.field("primary_dns"),
        .secondary_dns = s.field("secondary_dns"),
        .pool_name = s.field("pool_name"),
        .profile_name = s.field("profile_name"),
        .rate_limit_on = s.checked("rate_limit_on"),
        .client_upload = s.field("client_upload"),
        .client_download = s.field("client_download"),
        .profile = ppp_profile_options(s),
    };
}

// Called once per button while the page is built; the returned lambda runs at each press. It holds
// the family by value and reads the fields anew each time, so later edits on the page are picked
// up.
Action generate(gen::Family family) {
    return [family](PageContext& c) {
        c.state.write_output(gen::pppoe_server_script(read_fields(c.state), family));
    };
}

}  // namespace

// The timeout, compression, encryption, MSS and single-login items must keep their keys, because
// ppp_profile_options() looks them up by name and is shared with other pages. The default pool
// runs from .2 to .254, which gives 253 client addresses and leaves .1 free for the gateway. The
// rates are in KByte/s, so 100 means 800 kbit/s, and both rate fields are required even while the
// limit is switched off.
Page pppoe_server_page() {
    // Passed to .in() by every item, which puts the whole form in a single section. Service, pool
    // and profile names need to be unique when several servers run on one router; accounts refer
    // to the profile by its name.
    const std::string server = "PPPoE服务器架设";
    return make_page(
        {"pppoe_server", {"&P.PPPOE", "&P PPPOE设置"}, "PPPOE设置", "PPPoE服务器设置脚本生成", "编辑框_输出_pppoe",
         {"按钮94", "按钮93", "按钮92", "按钮91"}},
        {
            edit("编辑框_pppoe_服务名称", "service_name", "PPPoE服务名称:", "PPPoE_Server").required().in(server)
                .with_hint("(多个服务器请勿重复)"),
            edit("编辑框_pppoe_拔号网卡", "pppoe_interface", "拨号网卡:", "ether1").required().in(server)
                .with_hint("(设置PPPoE通过拨号服务的网卡)"),
            edit("编辑框_pppoe_IP地址池", "pool_range", "IP地址池:", "10.10.10.2-10.10.10.254")
                .of(ValueKind::range).required().in(server)
                .with_hint("设置连接此PPPoE服务器的客户端IP地址池(此IP地址池建议不要与局域网IP段一致,否则出错)"),
            edit("编辑框_pppoe_网关", "pppoe_gateway", "PPPoE网关:", "10.10.10.1").of(ValueKind::ipv4).required().in(server)
                .with_hint("(即PPPoE客户端获取IP时的网关地址,也可以设置为IP地址池的名称,即IP和网关加减1)"),
            edit("编辑框_pppoe_首选DNS", "primary_dns", "首选DNS:", "202.96.128.143")
                .of(ValueKind::ipv4).required().in(server),
            edit("编辑框_pppoe_备用DNS", "secondary_dns", "备用DNS:", "202.96.128.143")
                .of(ValueKind::ipv4).in(server).beside(),
            edit("编辑框_pppoe_IP地址池名称", "pool_name", "IP地址池名称:", "PPPoE_Pool").required().in(server)
                .with_hint("(设置多个PPPoE服务时标识不能重复,否则请保持默认)"),
            edit("编辑框_pppoe_模板标识", "profile_name", "模板标识:", "PPPoE_Profile").required().in(server)
                .with_hint("(设置多个PPPoE服务时模板标识不能重复,否则请保持默认)"),
            check("选择框_pppoe_客户端限速", "rate_limit_on", "PPPoE客户端限速", false).in(server),
            edit("编辑框_pppoe_上传", "client_upload", "上传:", "100").of(ValueKind::rate).required().in(server).beside()
                .with_hint("KByte/s"),
            edit("编辑框_pppoe_下载", "client_download", "下载:", "100").of(ValueKind::rate).required().in(server).beside()
                .with_hint("KByte/s"),
            check("选择框_pppoe_空闲超时", "idle_timeout_on", "空闲超时:", false).in(server),
            edit("编辑框_pppoe_空闲超时", "idle_timeout", "", "00:00:00").of(ValueKind::time).in(server).beside(),
            check("选择框_pppoe_连接超时", "session_timeout_on", "连接超时:", false).in(server).beside(),
            edit("编辑框_pppoe_连接超时", "session_timeout", "", "00:00:00").of(ValueKind::time).in(server).beside(),
            check("选择框_pppoe_使用压缩", "use_compression", "使用压缩", true).in(server),
            check("选择框_pppoe_使用VJ压缩", "use_vj_compression", "使用VJ压缩", true).in(server).beside(),
            check("选择框_pppoe_使用加密", "use_encryption", "使用加密", true).in(server).beside(),
            check("选择框_pppoe_更改TCPMSS", "change_tcp_mss", "更改TCP MSS", false).in(server).beside(),
            check("选择框_pppoe_用户权限选择", "only_one", "一个帐号只能一个用户登陆", true).in(server).beside(),
            label("(如果对这些不熟请保持默认)").in(server).beside(),
            button("按钮_PPPOE_自定义脚本生成2x", "生成2.9.X系列脚本", generate(gen::Family::v2_9)).family(gen::Family::v2_9).in(server),
            button("按钮_PPPOE_自定义脚本生成3x", "生成3.X系列脚本", generate(gen::Family::v3)).family(gen::Family::v3).in(server).beside(),
            button("按钮_PPPOE_自定义脚本生成6x", "生成6.X系列脚本", generate(gen::Family::v6)).family(gen::Family::v6).in(server).beside(),
            button("按钮_PPPOE_自定义脚本生成7x", "生成7.X系列脚本", generate(gen::Family::v7)).family(gen::Family::v7).in(server).beside(),
        });
}

}  // namespace orvex::pages
