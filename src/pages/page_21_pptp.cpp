// Page 21: PPTP设置. Its fields and buttons arrive with the dual-line and tunnel pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_21() {
    return make_page({21, "PPTP设置", "PPTP服务器及客户端安装设置", "编辑框_输出_PPTP", {"按钮86", "按钮85", "按钮84", "按钮83"}}, {});
}

}  // namespace orvex::pages
