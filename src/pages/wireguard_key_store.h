// The WireGuard keys the window keeps: the router's key pair and each
// client's name, address and keys, so client files handed out earlier keep
// working after the next press and after a restart. One owner-only file in
// the program folder, never fields.ini, never a log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::wireguard_store {

inline constexpr const char* file_name = "wireguard_keys.txt";
// Far more than any set of clients needs; a larger file is not ours.
inline constexpr std::size_t max_file_bytes = std::size_t{1} << 20;

struct Client {
    std::string name, address, private_key, public_key, preshared_key;  // preshared "" when none

    bool operator==(const Client&) const = default;
};

struct Kept {
    std::string router_private, router_public;  // both "" when there is no router key yet
    std::vector<Client> clients;

    bool operator==(const Kept&) const = default;
};

std::string to_text(const Kept& kept);
// What of the text holds together: a key whose public half does not match
// its private half is dropped, so a damaged file makes new keys, not bad ones.
Kept from_text(std::string_view text);

// Nothing kept when the file is missing, too large, a link or unreadable.
Kept read(const std::string& folder);
// Written owner-only, whole or not at all; the reason when it failed.
std::optional<std::string> write(const std::string& folder, const Kept& kept);

}  // namespace orvex::wireguard_store
