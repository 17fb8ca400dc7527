// WireGuard remote access on a router of the 7 family: the router script
// and one client file per client, from the page's fields and a set of keys
// made elsewhere (the generator itself draws no random numbers).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex::gen {

struct WireGuardFields {
    std::string interface_name, listen_port, tunnel_network, router_address, endpoint, client_dns,
        client_count, name_prefix, lan_network, keepalive;
    bool all_traffic = true;  // else only the tunnel network and the LAN
    bool preshared = true;
};

struct WireGuardClientKeys {
    std::string private_key, public_key, preshared_key;  // preshared "" when not used
};

struct WireGuardKeys {
    std::string router_private, router_public;
    std::vector<WireGuardClientKeys> clients;
};

// The first field that cannot make a working set-up, as the message to show.
std::optional<std::string> wireguard_problem(const WireGuardFields& f);
// Only for fields that passed wireguard_problem.
int wireguard_client_count(const WireGuardFields& f);
std::string wireguard_client_name(const WireGuardFields& f, int client);  // "staff1"
std::string wireguard_client_address(const WireGuardFields& f, int client);  // "10.66.66.2"

// Lines each ending with CR LF.
std::string wireguard_script(const WireGuardFields& f, const WireGuardKeys& keys);
// A wg-quick client file: LF line breaks, as the tools write them.
std::string wireguard_client_file(const WireGuardFields& f, const WireGuardKeys& keys, int client);

}  // namespace orvex::gen
