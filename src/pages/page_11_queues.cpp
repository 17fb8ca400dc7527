// Page 11: queues常用限速. Its fields and buttons arrive with the rate-limit pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_11() {
    return make_page({11, "queues常用限速", "专业限速脚本----让网吧更稳定", "编辑框_输出", {"按钮3", "按钮4", "按钮5", "按钮6"}}, {});
}

}  // namespace orvex::pages
