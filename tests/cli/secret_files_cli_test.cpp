// Files that hold keys or passwords are owner-only and written through a
// temporary file and a rename, never through a link; a WireGuard press whose
// client files could not be written refuses and writes no script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/cli_run.h"

namespace {

namespace fs = std::filesystem;
using orvex::test::read_whole_file;
using orvex::test::run_cli;

unsigned mode_of(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

struct Folder {
    Folder() : path(orvex::test::unique_temp_file("orvex-secret")) { fs::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

TEST(SecretFilesCli, ScriptsAndClientFilesAreOwnerOnlyAndNeverWrittenThroughALink) {
    Folder folder;
    const fs::path bait = folder.path / "bait.txt";
    const fs::path script = folder.path / "router.rsc";
    std::FILE* f = std::fopen(bait.c_str(), "w");
    std::fputs("keep me\n", f);
    std::fclose(f);
    fs::create_symlink(bait, script);  // the output name is a link to another file

    const auto r = run_cli({"run", "wireguard", "--set", "client_count=2", "--set", "name_prefix=home", "--output-dir",
                            folder.path.string(), "--output", script.string(), "--press", "按钮_WireGuard_生成7x"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::is_symlink(script));
    EXPECT_NE(read_whole_file(script.string()).find("private-key="), std::string::npos);
    EXPECT_EQ(read_whole_file(bait.string()), "keep me\n");
    for (const fs::path& secret : {script, folder.path / "home1.conf", folder.path / "home2.conf"})
        EXPECT_EQ(mode_of(secret), 0600u) << secret;

    // A script without secrets is written the same way.
    const auto plain = run_cli({"run", "single_line_static", "--output", (folder.path / "plain.rsc").string(), "--press", "按钮_安装_生成2x"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(mode_of(folder.path / "plain.rsc"), 0600u);
}

TEST(SecretFilesCli, AWireGuardPressThatCannotSaveItsClientFilesRefuses) {
    Folder folder;
    fs::create_directory(folder.path / "home2.conf");  // a folder where a client file must go
    const auto r = run_cli({"run", "wireguard", "--set", "client_count=2", "--set", "name_prefix=home", "--output-dir",
                            folder.path.string(), "--press", "按钮_WireGuard_生成7x"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");  // no script whose peers' keys exist nowhere
    EXPECT_NE(r.err.find("保存失败"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("没有生成脚本"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder.path / "home1.conf"));  // all client files or none
}

}  // namespace
