// Ed25519 signatures for the update list: a key pair for the publisher, a
// detached signature over the exact bytes of a file, and its check. Keys
// and signatures travel as base64 text on one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex::crypto {

struct SigningKeys {
    std::string secret_key;  // base64 of libsodium's 64-byte secret key
    std::string public_key;  // base64 of the 32-byte public key
};

SigningKeys new_signing_keys();

// The base64 signature of message, or nothing when secret_key is not a
// base64 secret key.
std::optional<std::string> sign(std::string_view secret_key, std::string_view message);

// Whether signature (base64, surrounding blanks and line ends ignored) is
// public_key's signature of exactly these bytes.
bool verify(std::string_view public_key, std::string_view message, std::string_view signature);

// Whether the text (blanks and line ends around it ignored) is a base64
// public key.
bool is_public_key(std::string_view public_key);

}  // namespace orvex::crypto
