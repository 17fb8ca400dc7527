// WireGuard keys: Curve25519 key pairs and preshared keys, in the base64
// form that router scripts and client files carry. Made with libsodium from
// the system's secure random source; never from the page's seeded numbers.
#pragma once

#include <string>
#include <string_view>

namespace orvex::crypto {

struct KeyPair {
    std::string private_key, public_key;  // base64 of 32 bytes each
};

KeyPair new_key_pair();
std::string new_preshared_key();

// The public key of a base64 private key, or "" when the text is not one.
std::string public_key_of(std::string_view private_key);

}  // namespace orvex::crypto
