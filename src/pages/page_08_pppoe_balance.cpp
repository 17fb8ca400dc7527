// Page 8: 多线PPPOE负载安装设置. Its fields and buttons arrive with the multi-line pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_08() {
    return make_page({8, "多线PPPOE负载安装设置", "多线PPPoE负载均衡安装设置脚本(注意:ROS系统不支持中文脚本)", "编辑框_输出__pppoe多线负载均衡", {"按钮54", "按钮53", "按钮52", "按钮51"}}, {});
}

}  // namespace orvex::pages
