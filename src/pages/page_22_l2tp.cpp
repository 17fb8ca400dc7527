// Page 22: L2TP设置. Its fields and buttons arrive with the dual-line and tunnel pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_22() {
    return make_page({22, "L2TP设置", "L2TP服务器及客户端安装设置", "编辑框_输出_P2TP", {"按钮90", "按钮89", "按钮88", "按钮87"}}, {});
}

}  // namespace orvex::pages
