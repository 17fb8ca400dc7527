// Page 12: pcq动态限速. Its fields and buttons arrive with the rate-limit pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_12() {
    return make_page({12, "pcq动态限速", "PCQ动态限速脚本生成", "编辑框_pcq输出", {"按钮12", "按钮11", "按钮10", "按钮9"}}, {});
}

}  // namespace orvex::pages
