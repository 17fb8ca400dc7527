#include "crypto/wireguard_keys.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace orvex::crypto {

namespace {

using Key = std::array<unsigned char, 32>;
static_assert(crypto_scalarmult_BYTES == 32 && crypto_scalarmult_SCALARBYTES == 32);

void ensure_library() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string base64(const Key& key) {
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(out, sizeof out, key.data(), key.size(), sodium_base64_VARIANT_ORIGINAL);
    return out;
}

Key random_key() {
    Key key;
    randombytes_buf(key.data(), key.size());
    return key;
}

// A private key is clamped the way WireGuard's own tools store it, so the
// key reads the same in every implementation that loads it.
void clamp(Key& key) {
    key[0] &= 248;
    key[31] &= 127;
    key[31] |= 64;
}

}  // namespace

KeyPair new_key_pair() {
    ensure_library();
    Key secret = random_key();
    clamp(secret);
    Key pub;
    if (crypto_scalarmult_base(pub.data(), secret.data()) != 0)
        throw std::runtime_error("no public key for a fresh private key");
    KeyPair pair{base64(secret), base64(pub)};
    sodium_memzero(secret.data(), secret.size());
    return pair;
}

std::string new_preshared_key() {
    ensure_library();
    Key key = random_key();
    std::string text = base64(key);
    sodium_memzero(key.data(), key.size());
    return text;
}

std::string public_key_of(std::string_view private_key) {
    ensure_library();
    Key secret;
    std::size_t length = 0;
    if (private_key.size() != 44 ||
        sodium_base642bin(secret.data(), secret.size(), private_key.data(), private_key.size(), nullptr,
                          &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length != secret.size())
        return "";
    Key pub;
    const bool ok = crypto_scalarmult_base(pub.data(), secret.data()) == 0;
    sodium_memzero(secret.data(), secret.size());
    return ok ? base64(pub) : "";
}

}  // namespace orvex::crypto
