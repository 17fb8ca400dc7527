// Page 16: 限制线程. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_16() {
    return make_page({16, "限制线程", "TCP线程(连接数)限制脚本生成", "编辑框_tcp输出", {"按钮26", "按钮25", "按钮24", "按钮23"}}, {});
}

}  // namespace orvex::pages
