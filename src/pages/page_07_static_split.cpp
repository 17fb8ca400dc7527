// Page 7: 多线固定IP分流安装设置. Its fields and buttons arrive with the multi-line pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_07() {
    return make_page({7, "多线固定IP分流安装设置", "多线固定IP分流均衡安装设置脚本(注意:ROS系统不支持中文脚本)", "编辑框_输出_固定IP分流", {"按钮58", "按钮57", "按钮56", "按钮55"}}, {});
}

}  // namespace orvex::pages
