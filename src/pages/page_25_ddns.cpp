// Page 25: DDNS动态域名服务. Its fields and buttons arrive with the PPPoE service pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_25() {
    return make_page({25, "DDNS动态域名服务", "ROS上绑定DDNS(即绑定动态域名)", "编辑框_DDNS_输出", {"按钮102", "按钮101", "按钮100", "按钮99"}}, {});
}

}  // namespace orvex::pages
