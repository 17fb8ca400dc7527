// Page 14: 禁PING. Its fields and buttons arrive with the firewall pages.
#include "pages/registry.h"

namespace orvex::pages {

Page page_14() {
    return make_page({14, "禁PING", "禁止Ping脚本生成", "编辑框_禁拼", {"按钮18", "按钮17", "按钮16", "按钮15"}}, {});
}

}  // namespace orvex::pages
