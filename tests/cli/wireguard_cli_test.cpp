// The WireGuard page's 7.X press through orvex-cli: the script on stdout,
// the client files of the same keys in --output-dir, owner-only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cli_run.h"

using orvex::test::run_cli;
namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string line_value(const std::string& file, const std::string& key) {
    const auto at = file.find(key + " = ");
    return at == std::string::npos ? "" : file.substr(at + key.size() + 3, file.find('\n', at) - at - key.size() - 3);
}

}  // namespace

TEST(WireGuardCli, WritesTheClientFilesOfTheScriptsKeys) {
    const fs::path dir = orvex::test::unique_temp_file("wireguard-out");
    fs::create_directories(dir);
    const auto r = run_cli({"run", "wireguard", "--set", "client_count=2", "--set", "name_prefix=home", "--output-dir",
                            dir.string(), "--press", "按钮_WireGuard_生成7x"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"home1.conf", "home2.conf"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        ASSERT_TRUE(fs::is_regular_file(file));
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        const std::string text = read(file);
        const std::string preshared = line_value(text, "PresharedKey");
        ASSERT_EQ(preshared.size(), 44u);
        EXPECT_NE(r.out.find("preshared-key=\"" + preshared + "\""), std::string::npos);
        EXPECT_EQ(r.out.find(line_value(text, "PrivateKey")), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir / "home3.conf"));

    // wg-quick reads it as a configuration of its own, where it is installed.
    if (std::system("command -v wg-quick >/dev/null 2>&1") == 0) {
        const std::string strip = "wg-quick strip '" + (dir / "home1.conf").string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(strip.c_str()), 0);
    }
    fs::remove_all(dir);
}

TEST(WireGuardCli, OutputDirMustBeAnExistingFolder) {
    const auto r = run_cli({"run", "wireguard", "--output-dir", "/nonexistent/folder", "--press", "按钮_WireGuard_生成7x"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--output-dir"), std::string::npos);
}
