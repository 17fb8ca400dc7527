#include "crypto/signature.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace orvex::crypto {

namespace {

void ensure_library() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string base64(const unsigned char* bytes, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

// Exactly `size` bytes from base64 text, or nothing.
std::optional<std::vector<unsigned char>> decoded(std::string_view text, std::size_t size) {
    text = trimmed(text);
    std::vector<unsigned char> bytes(size + 1);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size() || length != size)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace

SigningKeys new_signing_keys() {
    ensure_library();
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    SigningKeys keys{base64(sk, sizeof sk), base64(pk, sizeof pk)};
    sodium_memzero(sk, sizeof sk);
    return keys;
}

std::optional<std::string> sign(std::string_view secret_key, std::string_view message) {
    ensure_library();
    auto sk = decoded(secret_key, crypto_sign_SECRETKEYBYTES);
    if (!sk) return std::nullopt;
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         sk->data());
    sodium_memzero(sk->data(), sk->size());
    return base64(signature, sizeof signature);
}

bool verify(std::string_view public_key, std::string_view message, std::string_view signature) {
    ensure_library();
    const auto pk = decoded(public_key, crypto_sign_PUBLICKEYBYTES);
    const auto sig = decoded(signature, crypto_sign_BYTES);
    return pk && sig &&
           crypto_sign_verify_detached(sig->data(), reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), pk->data()) == 0;
}

bool is_public_key(std::string_view public_key) {
    return decoded(public_key, crypto_sign_PUBLICKEYBYTES).has_value();
}

}  // namespace orvex::crypto
