// Page 1: 添加管理帐号. Its fields and buttons arrive with the system pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_01() {
    return make_page({1, "添加管理帐号", "添加系统管理员帐号脚本生成", "编辑框_系统_输出", {"按钮62", "按钮61", "按钮60", "按钮59"}}, {});
}

}  // namespace orvex::pages
