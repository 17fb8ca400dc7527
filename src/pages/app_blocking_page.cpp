// Page 17: 封锁软件类, fixed scripts that block applications. No field is read;
// the 2.9.X and 3.X buttons of a section write the same script, and so do the
// 6.X and 7.X buttons: the service blocked by its domain names, or a message
// where nothing sound can be written.
#include "generators/app_blocking.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

using Script = std::string (*)(gen::Family);

constexpr const char* nothing_sound =
    "这个软件在6.X/7.X上没有可靠的域名可以识别(或服务已停止),封锁它会误伤其它业务,所以没有生成脚本!";

Action writes(Script script, gen::Family family) {
    return [script, family](PageContext& c) { c.state.write_output(script(family)); };
}

Action blocks_by_domain(gen::App app) {
    return [app](PageContext& c) {
        const auto service = gen::blocked_service(app);
        if (!service) {
            c.dialogs().message(nothing_sound);
            return;
        }
        c.state.write_output(gen::domain_block_script(*service));
    };
}

// A titled group with its description and one button per family. The control
// names share a stem: `stem` + "2x", "3x", "6x", "7x".
void add_section(std::vector<Control>& controls, const std::string& caption, const std::string& description,
                 const std::string& stem, Script script, gen::App app) {
    controls.push_back(label(description).in(caption));
    controls.push_back(button(stem + "2x", "生成2.9.X系列脚本", writes(script, gen::Family::v2_9)).family(gen::Family::v2_9).in(caption));
    controls.push_back(button(stem + "3x", "生成3.X系列脚本", writes(script, gen::Family::v3)).family(gen::Family::v3).in(caption));
    controls.push_back(button(stem + "6x", "生成6.X系列脚本", blocks_by_domain(app)).family(gen::Family::v6).in(caption));
    controls.push_back(button(stem + "7x", "生成7.X系列脚本", blocks_by_domain(app)).family(gen::Family::v7).in(caption));
}

}  // namespace

Page app_blocking_page() {
    std::vector<Control> c;
    add_section(c, "封迅雷多线程下载脚本生成",
                "让迅雷只能使用原始地址下载(即一个线程下载),和IE下载没两样,不影响迅雷登陆及相关迅雷网站!",
                "按钮_封讯雷", gen::xunlei_script, gen::App::xunlei);
    add_section(c, "封QQ旋风下载脚本生成",
                "让QQ旋风完全不能获取到资源(即完全不能下载),不影响打开旋风及腾讯所有网站及业务!",
                "按钮_封QQ旋风", gen::xuanfeng_script, gen::App::xuanfeng);
    add_section(c, "封腾讯QQ音乐播放脚本生成", "禁止QQ音乐在线播放,让QQ音乐无法搜索及获取列表!",
                "按钮_封QQ音乐", gen::placeholder_script, gen::App::qq_music);
    add_section(c, "禁止QQ聊天脚本生成", "禁止QQ登陆,不影响腾讯其它业务及网站(适合企业用户使用)!",
                "按钮_封QQ聊天", gen::placeholder_script, gen::App::qq_chat);
    add_section(c, "禁止PPlive网络电视脚本生成", "禁止PPlive网络电视无法观看!",
                "按钮_封PPlive", gen::placeholder_script, gen::App::pplive);
    add_section(c, "禁止腾讯QQ直播脚本生成", "禁止腾讯QQ直播!禁止后将无法连接获取列表!",
                "按钮_封腾讯直播", gen::placeholder_script, gen::App::qq_live);
    return make_page({"app_blocking", {"&W.防火墙", "&F 封锁软件类"}, "封锁软件类", "封锁常用软件脚本生成", "编辑框_封锁软件输出",
                      {"按钮30", "按钮29", "按钮28", "按钮27"}},
                     std::move(c));
}

}  // namespace orvex::pages
