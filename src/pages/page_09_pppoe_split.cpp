// Page 9: 多线PPPOE分流安装设置. Its fields and buttons arrive with the multi-line pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_09() {
    return make_page({9, "多线PPPOE分流安装设置", "多线PPPoE分流安装设置脚本(注意:ROS系统不支持中文脚本)", "编辑框_多线分流PPPOE_输出", {"按钮50", "按钮49", "按钮48", "按钮47"}}, {});
}

}  // namespace orvex::pages
