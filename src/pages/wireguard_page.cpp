// Page 26: WireGuard remote access for routers of the 7 family: the router
// script, one client file per client, and each client's QR code.
#include <algorithm>
#include <filesystem>

#include "crypto/wireguard_keys.h"
#include "generators/wireguard.h"
#include "runtime/private_file.h"
#include "pages/registry.h"
#include "pages/wireguard_key_store.h"

namespace orvex::pages {

namespace {

constexpr const char* clients_name = "二维码_WireGuard_客户端";
constexpr const char* generate_first = "请先按\"7.X系列脚本生成\"生成客户端配置!";
constexpr const char* new_keys_question =
    "重新生成全部密钥? 路由器和所有客户端都换成新密钥,之前保存的客户端配置和二维码将全部失效。";

gen::WireGuardFields fields(const PageState& s) {
    return {
        .interface_name = s.field("interface_name"),
        .listen_port = s.field("listen_port"),
        .tunnel_network = s.field("tunnel_network"),
        .router_address = s.field("router_address"),
        .endpoint = s.field("endpoint"),
        .client_dns = s.field("client_dns"),
        .client_count = s.field("client_count"),
        .name_prefix = s.field("name_prefix"),
        .lan_network = s.field("lan_network"),
        .keepalive = s.field("keepalive"),
        .all_traffic = s.checked("all_traffic"),
        .preshared = s.checked("preshared"),
    };
}

// The keys for this press: the kept router key and each kept client's keys
// (found by name), new keys only for what is not kept yet. `kept` becomes
// what the script now uses: clients past the count drop out.
gen::WireGuardKeys keys_for(const gen::WireGuardFields& f, wireguard_store::Kept& kept) {
    if (kept.router_private.empty()) {
        const crypto::KeyPair router = crypto::new_key_pair();
        kept.router_private = router.private_key;
        kept.router_public = router.public_key;
    }
    gen::WireGuardKeys keys{kept.router_private, kept.router_public, {}};
    std::vector<wireguard_store::Client> clients;
    for (int i = 0; i < gen::wireguard_client_count(f); ++i) {
        const std::string name = gen::wireguard_client_name(f, i);
        const auto known = std::find_if(kept.clients.begin(), kept.clients.end(),
                                         [&](const wireguard_store::Client& c) { return c.name == name; });
        wireguard_store::Client client;
        if (known != kept.clients.end()) {
            client = *known;
        } else {
            const crypto::KeyPair pair = crypto::new_key_pair();
            client = {name, "", pair.private_key, pair.public_key, ""};
        }
        client.address = gen::wireguard_client_address(f, i);
        if (f.preshared && client.preshared_key.empty()) client.preshared_key = crypto::new_preshared_key();
        keys.clients.push_back({client.private_key, client.public_key, f.preshared ? client.preshared_key : ""});
        clients.push_back(std::move(client));
    }
    kept.clients = std::move(clients);
    return keys;
}

std::string file_name(const std::vector<std::string>& client) { return client[0] + ".conf"; }

// Writes every client's file into the folder; what went wrong, if anything.
// All or none: the files written before a failure are taken away again, so
// no client holds keys of a set that was never put to use.
std::optional<std::string> save_files(const std::vector<std::vector<std::string>>& clients,
                                      const std::string& folder) {
    std::vector<std::string> written;
    for (const auto& client : clients) {
        if (const auto problem = runtime::write_private_file(folder, file_name(client), client[1])) {
            std::error_code ignored;
            for (const std::string& name : written) std::filesystem::remove(std::filesystem::path(folder) / name, ignored);
            return "保存失败: " + *problem;
        }
        written.push_back(file_name(client));
    }
    return std::nullopt;
}

void write_script(PageContext& c, bool fresh_keys) {
    const gen::WireGuardFields f = fields(c.state);
    if (const auto problem = gen::wireguard_problem(f)) {
        c.dialogs().message(*problem);
        return;
    }
    const std::optional<std::string>& keeping = c.env.keep_folder;
    wireguard_store::Kept kept = keeping && !fresh_keys ? wireguard_store::read(*keeping) : wireguard_store::Kept{};
    const gen::WireGuardKeys keys = keys_for(f, kept);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < static_cast<int>(keys.clients.size()); ++i)
        rows.push_back({gen::wireguard_client_name(f, i), gen::wireguard_client_file(f, keys, i)});
    // Where the client files must be written, a script whose peers' keys
    // were saved nowhere would lock the clients out: nothing is written then,
    // and the kept keys stay as they were.
    if (const auto folder = c.env.desktop.export_folder()) {
        if (const auto problem = save_files(rows, *folder)) {
            c.dialogs().message(*problem + "\r\n没有生成脚本。", standard_title, style::icon_error);
            return;
        }
    }
    if (keeping)
        if (const auto problem = wireguard_store::write(*keeping, kept))
            c.dialogs().message("无法保存WireGuard密钥,下次生成时将使用新密钥: " + *problem, "保存失败",
                                style::icon_warning);
    ControlState& clients = c.state.at(clients_name);
    clients.rows = std::move(rows);
    clients.selected = 0;
    c.state.write_output(gen::wireguard_script(f, keys));
}

void generate(PageContext& c) { write_script(c, false); }

// Asks only when there are kept keys to lose: without them (the command
// line keeps none) every press makes new keys anyway.
void regenerate_keys(PageContext& c) {
    const std::optional<std::string>& folder = c.env.keep_folder;
    const bool keys_to_lose = folder && !wireguard_store::read(*folder).router_private.empty();
    if (keys_to_lose &&
        c.dialogs().message(new_keys_question, "重新生成全部密钥", style::yes_no | style::icon_question) != answer::yes)
        return;
    write_script(c, true);
}

void save_client_files(PageContext& c) {
    const ControlState& clients = c.state.at(clients_name);
    if (clients.rows.empty()) {
        c.dialogs().message(generate_first);
        return;
    }
    if (const auto folder = c.env.desktop.choose_folder("保存客户端配置")) {
        const auto problem = save_files(clients.rows, *folder);
        c.dialogs().message(problem.value_or("已保存" + std::to_string(clients.rows.size()) + "个客户端配置到 " + *folder));
    }
}

void save_qr_code(PageContext& c) {
    const ControlState& clients = c.state.at(clients_name);
    if (clients.rows.empty() || clients.selected < 0 || clients.selected >= static_cast<int>(clients.rows.size())) {
        c.dialogs().message(generate_first);
        return;
    }
    const auto& client = clients.rows[static_cast<std::size_t>(clients.selected)];
    const auto path = c.env.desktop.choose_save_path("保存二维码", client[0] + ".png");
    if (!path) return;
    const bool saved = c.env.desktop.save_qr_png(*path, qr::encode(client[1]));
    c.dialogs().message(saved ? "二维码已保存到 " + *path : "保存失败: " + *path);
}

}  // namespace

Page wireguard_page() {
    Page page = make_page(
        {"wireguard", {"&V.VPN", "&W WireGuard设置"}, "WireGuard设置", "WireGuard远程访问设置(RouterOS 7.X)", "编辑框_输出_WireGuard",
         {"按钮106", "按钮105", "按钮104", "按钮103"}},
        {
            edit("编辑框_WireGuard_接口名称", "interface_name", "接口名称:", "wg-remote").required(),
            edit("编辑框_WireGuard_监听端口", "listen_port", "监听端口(UDP):", "13231").of(ValueKind::port).required().beside(),
            edit("编辑框_WireGuard_隧道网段", "tunnel_network", "隧道网段:", "10.66.66.0/24").of(ValueKind::network).required(),
            edit("编辑框_WireGuard_路由器地址", "router_address", "路由器隧道地址:", "10.66.66.1")
                .of(ValueKind::ipv4).required().beside(),
            edit("编辑框_WireGuard_公网地址", "endpoint", "路由器公网IP或域名:", "vpn.example.com").required()
                .with_hint("(客户端从外网连接的地址)"),
            edit("编辑框_WireGuard_客户端DNS", "client_dns", "客户端DNS:", "10.66.66.1").of(ValueKind::ipv4).required(),
            edit("编辑框_WireGuard_保持连接", "keepalive", "保持连接(秒):", "25").of(ValueKind::number).beside(),
            edit("编辑框_WireGuard_客户端数量", "client_count", "客户端数量:", "3").of(ValueKind::number).required(),
            edit("编辑框_WireGuard_名称前缀", "name_prefix", "名称前缀:", "staff").required().beside(),
            radio("单选框_WireGuard_全部流量", "all_traffic", "客户端全部流量走隧道", true, "wireguard_allowed"),
            radio("单选框_WireGuard_只访问局域网", "lan_only", "只访问局域网:", false, "wireguard_allowed").beside(),
            edit("编辑框_WireGuard_局域网网段", "lan_network", "", "192.168.0.0/24").of(ValueKind::network).beside(),
            check("选择框_WireGuard_预共享密钥", "preshared", "每个客户端另加预共享密钥", true),
            label("(隧道网段不要与局域网及其它VPN相同;WireGuard只有RouterOS 7.X系列才有,2.9.X、3.X、6.X系列没有此功能,"
                  "所以这里只生成7.X脚本)"),
            button("按钮_WireGuard_生成7x", "7.X系列脚本生成", generate).family(gen::Family::v7),
            button("按钮_WireGuard_保存客户端配置", "保存客户端配置", save_client_files),
            button("按钮_WireGuard_保存二维码", "保存二维码", save_qr_code),
            qr_view(clients_name).beside(),
            button("按钮_WireGuard_重新生成密钥", "重新生成全部密钥", regenerate_keys).family(gen::Family::v7).new_row(),
        });
    page.output_note = "注意:脚本中含有路由器的私钥,请只粘贴到自己的路由器,不要外传";
    return page;
}

}  // namespace orvex::pages
