// The kept WireGuard keys: what survives a round trip through the file, and
// what a damaged or foreign file leaves of itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "crypto/wireguard_keys.h"
#include "pages/wireguard_key_store.h"
#include <unistd.h>

namespace {

using namespace orvex;
namespace fs = std::filesystem;

wireguard_store::Kept two_clients() {
    const crypto::KeyPair router = crypto::new_key_pair(), a = crypto::new_key_pair(), b = crypto::new_key_pair();
    return {router.private_key, router.public_key,
            {{"staff1", "10.66.66.2", a.private_key, a.public_key, crypto::new_preshared_key()},
             {"staff2", "10.66.66.3", b.private_key, b.public_key, ""}}};
}

TEST(WireGuardKeyStore, WrittenOwnerOnlyAndReadBack) {
    const fs::path folder = fs::temp_directory_path() / ("orvex-keys-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const wireguard_store::Kept kept = two_clients();
    ASSERT_EQ(wireguard_store::write(folder.string(), kept), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat((folder / wireguard_store::file_name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(wireguard_store::read(folder.string()), kept);

    // A link in the file's place is not followed, for reading or writing.
    fs::remove(folder / wireguard_store::file_name);
    std::ofstream(folder / "elsewhere") << wireguard_store::to_text(kept);
    fs::create_symlink(folder / "elsewhere", folder / wireguard_store::file_name);
    EXPECT_EQ(wireguard_store::read(folder.string()), wireguard_store::Kept{});
    fs::remove_all(folder);
}

TEST(WireGuardKeyStore, KeysThatDoNotMatchTheirPublicHalfAreDropped) {
    wireguard_store::Kept kept = two_clients();
    std::string text = wireguard_store::to_text(kept);
    // Client 2's public key swapped for client 1's: that line goes, the rest stays.
    const std::string wrong = kept.clients[1].public_key;
    text.replace(text.rfind(wrong), wrong.size(), kept.clients[0].public_key);
    text += "client x 10.0.0.9 not-a-key also-not\nrouter\n\n";
    const wireguard_store::Kept read = wireguard_store::from_text(text);
    EXPECT_EQ(read.router_private, kept.router_private);
    ASSERT_EQ(read.clients.size(), 1u);
    EXPECT_EQ(read.clients[0], kept.clients[0]);
    EXPECT_EQ(wireguard_store::from_text("router abc def\n"), wireguard_store::Kept{});
}

}  // namespace
