// Page 13: pcq速体限速. Its fields and buttons arrive with the rate-limit pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_13() {
    return make_page({13, "pcq速体限速", "PCQ整体限速脚本生成", "编辑框_pcq整体限速输出", {"按钮14", "按钮13", "按钮8", "按钮7"}}, {});
}

}  // namespace orvex::pages
