// Page 24: 添加PPPOE帐号. Its fields and buttons arrive with the PPPoE service pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_24() {
    return make_page({24, "添加PPPOE帐号", "添加PPPoE帐号(支持批量添加)", "编辑框_输出_添加PPPOE帐号", {"按钮98", "按钮97", "按钮96", "按钮95"}}, {});
}

}  // namespace orvex::pages
