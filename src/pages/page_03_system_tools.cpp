// Page 3: 其它系统优化/设置. Its fields and buttons arrive with the system pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_03() {
    return make_page({3, "其它系统优化/设置", "系统其它优化及设置脚本生成", "编辑框_系统优化_输出", {"按钮82", "按钮81", "按钮80", "按钮79"}}, {});
}

}  // namespace orvex::pages
