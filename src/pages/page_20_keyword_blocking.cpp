// Page 20: 封关键字及域名. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_20() {
    return make_page({20, "封关键字及域名", "封关键字及域名脚本生成", "编辑框_TCP输出5", {"按钮42", "按钮41", "按钮40", "按钮39"}}, {});
}

}  // namespace orvex::pages
