// Page 6: 多线固定IP负载安装设置. Its fields and buttons arrive with the multi-line pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_06() {
    return make_page({6, "多线固定IP负载安装设置", "多线固定IP负载均衡安装设置脚本(注意:ROS系统不支持中文脚本)", "编辑框_多线固定IP负载均衡安装设置_输出", {"按钮66", "按钮65", "按钮64", "按钮63"}}, {});
}

}  // namespace orvex::pages
