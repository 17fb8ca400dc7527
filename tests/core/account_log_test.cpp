#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pages/account_log.h"
#include "support/recording.h"
#include "text/text.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using orvex::test::PageFixture;

namespace {

// A fresh run directory, removed afterwards.
class AccountLog : public ::testing::Test {
protected:
    void SetUp() override {
        run_dir = fs::temp_directory_path() /
                  ("orvex-account-log-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(run_dir);
        fs::create_directories(run_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(run_dir, ignored);
    }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path log_file() const { return run_dir / "log" / "log.TXT"; }

    fs::path run_dir;
};

}  // namespace

TEST_F(AccountLog, AppendsToTheFileAndCreatesTheDirectory) {
    EXPECT_EQ(orvex::account_log::file_in(run_dir.string()), log_file());
    ASSERT_FALSE(fs::exists(run_dir / "log"));
    EXPECT_TRUE(orvex::account_log::append(run_dir.string(), "first\r\n"));
    EXPECT_TRUE(orvex::account_log::append(run_dir.string(), "second\r\n"));
    EXPECT_EQ(contents(log_file()), "first\r\nsecond\r\n");
}

TEST_F(AccountLog, KeepsWhatTheFileAlreadyHeld) {
    fs::create_directory(run_dir / "log");
    std::ofstream(log_file(), std::ios::binary) << "older batch\r\n";
    EXPECT_TRUE(orvex::account_log::append(run_dir.string(), "newer\r\n"));
    EXPECT_EQ(contents(log_file()), "older batch\r\nnewer\r\n");
}

#ifndef _WIN32
TEST_F(AccountLog, ANewFileIsForItsOwnerOnly) {
    const mode_t old_mask = ::umask(0);  // even a permissive umask gives 0600
    const bool appended = orvex::account_log::append(run_dir.string(), "secret");
    ::umask(old_mask);
    ASSERT_TRUE(appended);
    struct stat st {};
    ASSERT_EQ(::stat(log_file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
#endif

TEST_F(AccountLog, FailuresAreReportedToTheCallerOnly) {
    // The run directory is missing: only log/ is ever created, not its parents.
    EXPECT_FALSE(orvex::account_log::append((run_dir / "missing").string(), "x"));
    EXPECT_FALSE(fs::exists(run_dir / "missing"));
    // log.TXT is a directory: the open fails twice and nothing throws.
    fs::create_directories(log_file());
    EXPECT_FALSE(orvex::account_log::append(run_dir.string(), "x"));
}

TEST_F(AccountLog, BatchesAreExportedOneAfterTheOtherAsGbk) {
    PageFixture p(24);
    p.env.run_directory = run_dir.string();
    p.set("prefix", "网吧");  // GBK in the file, UTF-8 on the page
    p.set("batch_count", "3");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    const std::string first = p.state.output();
    p.set("batch_count", "2");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成3x");
    const std::string second = p.state.output();
    ASSERT_NE(first.find("name=\"网吧"), std::string::npos);
    const std::string logged = contents(log_file());
    EXPECT_EQ(logged, orvex::text::utf8_to_gbk(first + second));
    EXPECT_NE(logged.find("name=\"\xCD\xF8\xB0\xC9"), std::string::npos);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST_F(AccountLog, NothingIsExportedUnchecked) {
    PageFixture p(24);
    p.env.run_directory = run_dir.string();
    p.state.set_checked("export_log", false);
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    EXPECT_FALSE(fs::exists(run_dir / "log"));
}

TEST_F(AccountLog, AnEmptyBatchExportsNothingAndARefusedOneIsNotExported) {
    PageFixture p(24);
    p.env.run_directory = run_dir.string();
    p.set("batch_count", "0");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    EXPECT_EQ(contents(log_file()), "");
    p.set("batch_count", "5");
    p.set("account_letters", "");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    EXPECT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(contents(log_file()), "");
}

TEST_F(AccountLog, AFailedExportIsSilentAndTheBatchStillShows) {
    std::ofstream(run_dir / "log") << "a file where the log directory belongs";
    PageFixture p(24);
    p.env.run_directory = run_dir.string();
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    EXPECT_TRUE(p.dialogs.shown.empty());
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = p.state.output().find("service=pppoe", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 10u);
    EXPECT_TRUE(fs::is_regular_file(run_dir / "log"));
}
