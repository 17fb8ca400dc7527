// Page 10: 双线固定IP电信网通安装设置. Its fields and buttons arrive with the dual-line and tunnel pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_10() {
    return make_page({10, "双线固定IP电信网通安装设置", "电信网通双线固定IP上网安装设置", "编辑框_双线固定IP_输出", {"按钮46", "按钮45", "按钮44", "按钮43"}}, {});
}

}  // namespace orvex::pages
