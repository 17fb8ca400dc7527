// Page 19: 封端口及封IP. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_19() {
    return make_page({19, "封端口及封IP", "封端口及封IP脚本生成", "编辑框_另类封ip_输出", {"按钮38", "按钮37", "按钮36", "按钮35"}}, {});
}

}  // namespace orvex::pages
