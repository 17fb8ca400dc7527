#include "pages/lan_fields.h"

namespace orvex::lan_field {

Control interface(std::string name) {
    return edit(std::move(name), "lan_interface", "内网网卡:", "ether1").required()
        .with_hint("(建议使用最好性能的网卡为内网网卡,一般情况下电脑PCI插槽靠近CPU的网卡或主板自带网卡为ether1,不能修改)");
}

Control ip(std::string name) {
    return edit(std::move(name), "lan_ip", "内网IP:", "192.168.0.254")
        .of(ValueKind::ipv4).required().with_hint("(这里设置您将要作为内网网关的IP)");
}

Control mask(std::string name) {
    return edit(std::move(name), "lan_mask", "子网掩码:", "255.255.255.0").of(ValueKind::mask).required()
        .with_hint("(例如内网子网掩码为：255.255.255.0 同时也可以设置为24位) (不支持中文)");
}

Control primary_dns(std::string name) {
    return edit(std::move(name), "primary_dns", "首选DNS:", "202.96.128.86").of(ValueKind::ipv4).required();
}

Control secondary_dns(std::string name) {
    return edit(std::move(name), "secondary_dns", "备用DNS:", "202.96.128.143").of(ValueKind::ipv4);
}

Control network(std::string name) {
    return edit(std::move(name), "lan_network", "内网网段:", "192.168.0.0").of(ValueKind::ipv4).required();
}

Control tcp_mss(std::string name) {
    return edit(std::move(name), "tcp_mss", "TCP MSS值:", "1440").of(ValueKind::number).required();
}

}  // namespace orvex::lan_field
