// Page 17: 封锁软件类. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_17() {
    return make_page({17, "封锁软件类", "封锁常用软件脚本生成", "编辑框_封锁软件输出", {"按钮30", "按钮29", "按钮28", "按钮27"}}, {});
}

}  // namespace orvex::pages
