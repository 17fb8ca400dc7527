// Ed25519 signatures of exact bytes, as the update list carries them.
#include <gtest/gtest.h>

#include <string>

#include "crypto/signature.h"

namespace {

using namespace orvex::crypto;

TEST(Signature, OnlyTheSignersKeyAndTheExactBytesVerify) {
    const SigningKeys keys = new_signing_keys();
    const SigningKeys other = new_signing_keys();
    const std::string list = "Orvex,0123456789abcdef0123456789abcdef,100,1\r\n";
    const std::string signature = sign(keys.secret_key, list).value();
    EXPECT_EQ(signature.size(), 88u);  // base64 of 64 bytes, one line
    EXPECT_TRUE(is_public_key(keys.public_key));
    EXPECT_FALSE(is_public_key(keys.secret_key));

    EXPECT_TRUE(verify(keys.public_key, list, signature));
    EXPECT_TRUE(verify(" " + keys.public_key + "\r\n", list, signature + "\n"));  // as read from files
    struct Case {
        const char* what;
        std::string key, message, signature;
    };
    const Case refused[] = {
        {"another key", other.public_key, list, signature},
        {"one byte changed", keys.public_key, "Orvex,1" + list.substr(7), signature},
        {"LF instead of CR LF", keys.public_key, list.substr(0, list.size() - 2) + "\n", signature},
        {"another key's signature", keys.public_key, list, sign(other.secret_key, list).value()},
        {"no signature", keys.public_key, list, ""},
        {"not base64", keys.public_key, list, std::string(88, '*')},
        {"a signature cut short", keys.public_key, list, signature.substr(0, 44)},
        {"no key", "", list, signature},
    };
    for (const Case& c : refused) EXPECT_FALSE(verify(c.key, c.message, c.signature)) << c.what;
    EXPECT_FALSE(sign(keys.public_key, list).has_value());  // a public key cannot sign
}

}  // namespace
