// Page 18: 端口映射. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_18() {
    return make_page({18, "端口映射", "端口映射脚本生成", "编辑框_映射_输出", {"按钮34", "按钮33", "按钮32", "按钮31"}}, {});
}

}  // namespace orvex::pages
