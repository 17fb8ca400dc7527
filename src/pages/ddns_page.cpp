// Page 25: dynamic DNS update scripts and the provider's sign-up page.
#include "generators/ddns.h"
#include "pages/common_actions.h"
#include "pages/registry.h"
#include "program_facts.h"

namespace orvex::pages {

namespace {

gen::DdnsFields ddns_fields(const PageState& s) {
    return {
        .ddns_user = s.field("ddns_user"),
        .ddns_password = s.field("ddns_password"),
        .ddns_host = s.field("ddns_host"),
        .ddns_interface = s.field("ddns_interface"),
        .ddns_update_address = s.field("ddns_update_address"),
    };
}

Action generate(gen::Family family) {
    return [family](PageContext& c) { c.state.write_output(gen::ddns_script(family, ddns_fields(c.state))); };
}
void open_signup(PageContext& c) { common::open_address(c.env, program_facts::ddns_signup_url); }

}  // namespace

Page ddns_page() {
    const std::string about = "关于DDNS的介绍";
    const std::string setup = "申请配置生成DDNS脚本";
    const std::string usage = "脚本使用方法";
    return make_page(
        {"ddns", {"&P.PPPOE", "&D DDNS动态域名服务"}, "DDNS动态域名服务", "ROS上绑定DDNS(即绑定动态域名)", "编辑框_DDNS_输出",
         {"按钮102", "按钮101", "按钮100", "按钮99"}},
        {
            label("DDNS(动态域名服务)把一个固定的域名指向一个经常变化的公网IP地址。"
                  "使用ADSL等动态IP上网时,每次拨号IP都会改变,绑定DDNS后,"
                  "别人只要记住这个域名就可以随时访问到您的主机。").in(about),

            label("注意:申请帐号时请填写真实有效的邮箱,服务商会发送一封激活邮件,"
                  "必须点击邮件中的链接激活后帐号才能使用。请不要使用收信延迟较大的邮箱!").in(setup),
            button("按钮_DDNS_申请帐号", "申请DDNS服务商帐号(点击这里免费申请)", open_signup).in(setup),
            edit("编辑框_DDNS_用户帐号", "ddns_user", "用户帐号:", "username").required().in(setup)
                .with_hint("在服务商所申请的帐号!"),
            edit("编辑框_DDNS_用户密码", "ddns_password", "用户密码:", "amberlakeway").required().in(setup)
                .with_hint("在服务商所申请的帐号密码!").secret(),
            edit("编辑框_DDNS_绑定域名", "ddns_host", "绑定域名:", program_facts::ddns_example_host).required().in(setup)
                .with_hint("在服务商所申请的二级域名!"),
            edit("编辑框_DDNS_外网网卡", "ddns_interface", "外网网卡:", "pppoe-out1").required().in(setup)
                .with_hint("如果您是ADSL拨号的请填写您所添加的PPPOE拨号网卡名(即默认),其它请填写外网网卡名称!"),
            edit("编辑框_DDNS_更新地址", "ddns_update_address", "更新地址:", program_facts::ddns_update_address).required()
                .in(setup)
                .with_hint("6.X/7.X脚本使用:服务商的HTTP更新地址,脚本会在后面加上?hostname=域名&myip=IP"),
            button("按钮_DDNS_生成2x", "生成2.9.X系列脚本", generate(gen::Family::v2_9)).family(gen::Family::v2_9).in(setup),
            button("按钮_DDNS_生成3x", "生成3.X系列脚本", generate(gen::Family::v3)).family(gen::Family::v3).in(setup).beside(),
            button("按钮_DDNS_生成6x", "生成6.X系列脚本", generate(gen::Family::v6)).family(gen::Family::v6).in(setup).beside(),
            button("按钮_DDNS_生成7x", "生成7.X系列脚本", generate(gen::Family::v7)).family(gen::Family::v7).in(setup).beside(),

            label("打开Winbox,进入System-Scheduler,点击\"+\"新建一个计划任务:Name填写ddns等名称,"
                  "Interval填写检查间隔(如00:20:00即每20分钟检查一次),"
                  "把生成的脚本粘贴到On Event中,最后点击\"OK\"确定即可。").in(usage),
        });
}

}  // namespace orvex::pages
