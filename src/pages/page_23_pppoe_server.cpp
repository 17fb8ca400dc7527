// Page 23: PPPOE设置. Its fields and buttons arrive with the PPPoE service pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_23() {
    return make_page({23, "PPPOE设置", "PPPoE服务器设置脚本生成", "编辑框_输出_pppoe", {"按钮94", "按钮93", "按钮92", "按钮91"}}, {});
}

}  // namespace orvex::pages
