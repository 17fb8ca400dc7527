// Page 15: ARP绑定. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_15() {
    return make_page({15, "ARP绑定", "ARP绑定(支持批量绑定)", "编辑框_ARP输出", {"按钮22", "按钮21", "按钮20", "按钮19"}}, {});
}

}  // namespace orvex::pages
