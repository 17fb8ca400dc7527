// Page 2: 定时重启/关机. Its fields and buttons arrive with the system pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_02() {
    return make_page({2, "定时重启/关机", "定时开关机脚本生成", "编辑框_定时开关机_输出", {"按钮78", "按钮77", "按钮76", "按钮75"}}, {});
}

}  // namespace orvex::pages
