// Page 1: a router login with a permission level.
#include "generators/admin_account.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

void generate(PageContext& c, gen::Family family) {
    const PageState& s = c.state;
    const int level = s.index("admin_level");
    if (const auto problem = gen::admin_account_problem(s.raw("admin_password"), level)) {
        c.dialogs().message(*problem);
        return;
    }
    const auto group = gen::admin_group(level);
    if (!group) {  // no item selected at all
        c.state.clear_output();
        return;
    }
    c.state.write_output(gen::admin_account_line(family, {
        .admin_user = s.field("admin_user"),
        .admin_password = s.field("admin_password"),
        .admin_group = *group,
        .admin_address = s.field("admin_address"),
        .admin_comment = s.field("admin_comment"),
    }));
}

Action for_family(gen::Family family) {
    return [family](PageContext& c) { generate(c, family); };
}

}  // namespace

Page admin_account_page() {
    const std::string account = "生成增加系统用户脚本";
    return make_page(
        {"admin_account", {"&S.系统", "&U 添加管理员帐号"}, "添加管理帐号", "添加系统管理员帐号脚本生成", "编辑框_系统_输出",
         {"按钮62", "按钮61", "按钮60", "按钮59"}},
        {
            edit("编辑框_系统_用户名", "admin_user", "用户名:", "velmora").required().in(account),
            edit("编辑框_系统_密码", "admin_password", "密码:", "").in(account).secret(),
            combo("组合框_系统_等级", "admin_level", "等级:",
                  {"请选择等级", "超级管理员", "可写管理", "只读管理员"}).in(account)
                .with_hint("(可以设置所添加用户访问ROS的权限)"),
            edit("编辑框_系统_IP地址", "admin_address", "允许防问此ROS的IP地址:", "0.0.0.0/0").of(ValueKind::network_list).in(account),
            edit("编辑框_系统_备注", "admin_comment", "备注:", "ADMIN-VELMORA").in(account)
                .with_hint("(备注不支持中文)"),
            button("按钮_系统_2x生成", "2.9.X系列脚本生成", for_family(gen::Family::v2_9)).family(gen::Family::v2_9).in(account),
            button("按钮_系统_3x生成", "3.X系列脚本生成", for_family(gen::Family::v3)).family(gen::Family::v3).in(account).beside(),
            button("按钮_系统_生成6x", "6.X系列脚本生成", for_family(gen::Family::v6)).family(gen::Family::v6).in(account).beside(),
            button("按钮_系统_生成7x", "7.X系列脚本生成", for_family(gen::Family::v7)).family(gen::Family::v7).in(account).beside(),
            label("超级管理员:系统默认拥用系统所有权限和操作权限,不受任何限制!\r\n\r\n"
                  "可写管理员:系统默认除了对policy及ftp无权限外(例如添加管理帐号等),其它均和超级管理员一样!\r\n\r\n"
                  "只读管理员:对系统所有操作均无权限,只有查看权限!").in("提示"),
        });
}

}  // namespace orvex::pages
