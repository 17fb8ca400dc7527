#include "generators/wireguard.h"

#include <cctype>
#include <cstdint>

#include "generators/router_defaults.h"
#include "text/ipv4.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

constexpr int max_clients = 250;
constexpr std::size_t max_prefix = 12;  // leaves room for the number in a 15-byte interface name

using ipv4::dotted;
using ipv4::network;

bool whole_number_in(std::string_view s, long low, long high) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const long n = std::stol(std::string(s));
    return n >= low && n <= high;
}

bool name_characters(std::string_view s) {
    for (const char ch : s)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
    return !s.empty();
}

// Host addresses for the clients: the network's hosts in order, without the router's.
std::uint32_t client_host(const WireGuardFields& f, int client) {
    const ipv4::Network net = *network(f.tunnel_network);
    const std::uint32_t router = *ipv4::address(f.router_address);
    std::uint32_t host = net.first_host() + static_cast<std::uint32_t>(client);
    if (host >= router) ++host;
    return host;
}

std::string allowed_networks(const WireGuardFields& f) {
    if (f.all_traffic) return "0.0.0.0/0";
    const ipv4::Network net = *network(f.tunnel_network);
    return dotted(net.address & net.mask()) + "/" + std::to_string(net.prefix) + ", " + f.lan_network;
}

}  // namespace

std::optional<std::string> wireguard_problem(const WireGuardFields& f) {
    if (!name_characters(f.interface_name) || f.interface_name.size() > 15)
        return "接口名称只能由字母、数字、_ 和 - 组成,最多15个字符!";
    if (!whole_number_in(f.listen_port, 1, 65535)) return "监听端口应为1到65535之间的数字!";
    const auto net = network(f.tunnel_network);
    if (!net || net->prefix < 16 || net->prefix > 30) return "隧道网段应写成 10.66.66.0/24 的形式(掩码16到30位)!";
    const auto router = ipv4::address(f.router_address);
    if (!router || *router < net->first_host() || *router > net->last_host())
        return "路由器隧道地址应是隧道网段中的一个主机地址!";
    if (f.endpoint.empty() || f.endpoint.find_first_of(" \t\r\n;\"\\$?[]{}") != std::string::npos)
        return "请填写路由器的公网IP或域名!";
    if (!ipv4::address(f.client_dns)) return "客户端DNS应为一个IP地址!";
    if (!whole_number_in(f.client_count, 1, max_clients)) return "客户端数量应为1到250之间的数字!";
    if (static_cast<long>(net->last_host() - net->first_host()) < std::stol(f.client_count))
        return "隧道网段容纳不下这么多客户端!";
    if (!name_characters(f.name_prefix) || f.name_prefix.size() > max_prefix)
        return "客户端名称前缀只能由字母、数字、_ 和 - 组成,最多12个字符!";
    if (!f.all_traffic && !network(f.lan_network)) return "局域网网段应写成 192.168.0.0/24 的形式!";
    if (!whole_number_in(f.keepalive, 0, 65535)) return "保持连接间隔应为0到65535之间的秒数!";
    return std::nullopt;
}

int wireguard_client_count(const WireGuardFields& f) { return std::stoi(f.client_count); }

std::string wireguard_client_name(const WireGuardFields& f, int client) {
    return f.name_prefix + std::to_string(client + 1);
}

std::string wireguard_client_address(const WireGuardFields& f, int client) {
    return dotted(client_host(f, client));
}

std::string wireguard_script(const WireGuardFields& f, const WireGuardKeys& keys) {
    const std::string& wg = f.interface_name;
    const ipv4::Network net = *network(f.tunnel_network);
    std::vector<std::string> lines = {
        "# WireGuard remote access (RouterOS 7): interface " + wg + ", UDP port " + f.listen_port + ", tunnel " +
            dotted(net.address & net.mask()) + "/" + std::to_string(net.prefix),
        "/interface wireguard add name=" + wg + " listen-port=" + f.listen_port + " private-key=\"" +
            keys.router_private + "\"",
        "/ip address add address=" + f.router_address + "/" + std::to_string(net.prefix) + " interface=" + wg,
    };
    for (int i = 0; i < static_cast<int>(keys.clients.size()); ++i) {
        const WireGuardClientKeys& client = keys.clients[static_cast<std::size_t>(i)];
        std::string peer = "/interface wireguard peers add interface=" + wg + " public-key=\"" + client.public_key + "\"";
        if (!client.preshared_key.empty()) peer += " preshared-key=\"" + client.preshared_key + "\"";
        peer += " allowed-address=" + wireguard_client_address(f, i) + "/32 comment=" + wireguard_client_name(f, i);
        lines.push_back(std::move(peer));
    }
    for (std::string& rule :
         router::placed_filter_rules(wg, {"chain=input action=accept protocol=udp dst-port=" + f.listen_port}))
        lines.push_back(std::move(rule));
    lines.push_back("# Clients reach the router and the LAN as LAN members do (the default firewall drops the rest).");
    lines.push_back(":if ([:len [/interface list find name=LAN]] > 0) do={/interface list member add list=LAN interface=" +
                    wg + "}");
    return text::lines_crlf(lines);
}

std::string wireguard_client_file(const WireGuardFields& f, const WireGuardKeys& keys, int client) {
    const WireGuardClientKeys& k = keys.clients[static_cast<std::size_t>(client)];
    const ipv4::Network net = *network(f.tunnel_network);
    std::string file = "[Interface]\n";
    file += "PrivateKey = " + k.private_key + "\n";
    file += "Address = " + wireguard_client_address(f, client) + "/" + std::to_string(net.prefix) + "\n";
    file += "DNS = " + f.client_dns + "\n\n[Peer]\n";
    file += "PublicKey = " + keys.router_public + "\n";
    if (!k.preshared_key.empty()) file += "PresharedKey = " + k.preshared_key + "\n";
    file += "Endpoint = " + f.endpoint + ":" + f.listen_port + "\n";
    file += "AllowedIPs = " + allowed_networks(f) + "\n";
    if (f.keepalive != "0") file += "PersistentKeepalive = " + f.keepalive + "\n";
    return file;
}

}  // namespace orvex::gen
