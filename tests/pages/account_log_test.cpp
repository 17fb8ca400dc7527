/*
 * Checks that batches of PPPoE accounts are appended to log/log.TXT under a run directory, whole
 * or not at all. Some tests call append directly; others press the buttons of the pppoe_accounts
 * page after pointing its environment at the same directory. The fixture gives each test an empty
 * run directory, and the log is read back byte for byte. The POSIX tests then put links, a FIFO,
 * full disks and competing processes in the way, comparing what append returned with what the log
 * holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <vector>
#include <string>

#include "pages/account_log.h"
#include "support/recording.h"
#include "text/text.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using orvex::test::PageFixture;

namespace {

// A fresh run directory, removed afterwards.
class AccountLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test programs running side by side out of each
        // other's directory.
        run_dir = fs::temp_directory_path() /
                  ("orvex-account-log-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(run_dir);
        fs::create_directories(run_dir);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(run_dir, ignored);
    }

    static std::string contents(const fs::path& file) {
        // Binary mode keeps \r\n as written. A file that cannot be opened reads as "", so an empty
        // result does not tell a missing log from an empty one.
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
    // Makes sure the directory is absent first, so that its existence later is the work of append.
    ASSERT_FALSE(fs::exists(run_dir / "log"));
    EXPECT_TRUE(orvex::account_log::append(run_dir.string(), "first\r\n"));
    EXPECT_TRUE(orvex::account_log::append(run_dir.string(), "second\r\n"));
    EXPECT_EQ(contents(log_file()), "first\r\nsecond\r\n");
}

TEST_F(AccountLog, KeepsWhatTheFileAlreadyHeld) {
    fs::create_directory(run_dir / "log");
    // The temporary stream closes at the end of this statement, so the text is on file before
    // append opens it.
    std::ofstream(log_file(), std::ios::binary) << "older batch\r\n";
    EXPECT_TRUE(orvex::account_log::append(run_dir.string(), "newer\r\n"));
    EXPECT_EQ(contents(log_file()), "older batch\r\nnewer\r\n");
}

#ifndef _WIN32
TEST_F(AccountLog, ANewFileIsForItsOwnerOnly) {
    const mode_t old_mask = ::umask(0);  // even a permissive umask gives 0600
    // The umask belongs to the whole process. The result is kept in a variable so that the mask is
    // restored before a failed assertion can leave the test.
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
    PageFixture p("pppoe_accounts");
    p.env.run_directory = run_dir.string();
    p.set("prefix", "网吧");  // GBK in the file, UTF-8 on the page
    p.set("batch_count", "3");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    // Each press replaces the page's output while the log grows, so the first batch has to be
    // copied before the second press.
    const std::string first = p.state.output();
    p.set("batch_count", "2");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成3x");
    const std::string second = p.state.output();
    ASSERT_NE(first.find("name=\"网吧"), std::string::npos);
    const std::string logged = contents(log_file());
    EXPECT_EQ(logged, orvex::text::utf8_to_gbk(first + second));
    // The bytes are written out, CD F8 for the first character and B0 C9 for the second, so this
    // check does not lean on utf8_to_gbk as the comparison above does.
    EXPECT_NE(logged.find("name=\"\xCD\xF8\xB0\xC9"), std::string::npos);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST_F(AccountLog, NothingIsExportedUnchecked) {
    PageFixture p("pppoe_accounts");
    p.env.run_directory = run_dir.string();
    // The box starts checked: the tests that leave it alone do get a log.
    p.state.set_checked("export_log", false);
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    EXPECT_FALSE(fs::exists(run_dir / "log"));
}

TEST_F(AccountLog, AnEmptyBatchExportsNothingAndARefusedOneIsNotExported) {
    PageFixture p("pppoe_accounts");
    p.env.run_directory = run_dir.string();
    p.set("batch_count", "0");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    // Holds whether the press made an empty file or none, since contents gives "" for both.
    EXPECT_EQ(contents(log_file()), "");
    p.set("batch_count", "5");
    // Without letters to build names from, the batch is refused with a dialog.
    p.set("account_letters", "");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    // The count covers both presses, so the empty batch before showed no dialog.
    EXPECT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(contents(log_file()), "");
}

TEST_F(AccountLog, AFailedExportIsToldAndTheBatchStillShows) {
    // A regular file of that name keeps the log directory from being created, so the export has to
    // fail.
    std::ofstream(run_dir / "log") << "a file where the log directory belongs";
    PageFixture p("pppoe_accounts");
    p.env.run_directory = run_dir.string();
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, orvex::account_log::not_logged);
    EXPECT_EQ(p.dialogs.shown[0].style, orvex::style::icon_error);
    std::size_t lines = 0;
    // Each search starts one past the previous hit, so no line is counted twice. No batch_count is
    // set here, and ten is what the page starts with.
    for (std::size_t at = 0; (at = p.state.output().find("service=pppoe", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 10u);
    // The file in the way is left as it was, not replaced by a directory.
    EXPECT_TRUE(fs::is_regular_file(run_dir / "log"));
}

#ifndef _WIN32
// What an attacker or an accident may leave where the log belongs.
TEST_F(AccountLog, LinksAndSpecialFilesAreNeverWrittenThrough) {
    const fs::path elsewhere = run_dir / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "target") << "not a log";
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::path untouched;  // must not appear or change
    };
    const Case cases[] = {
        {"log.TXT a link to a file", [&] { fs::create_symlink(elsewhere / "target", log_file()); }, elsewhere / "target"},
        {"log.TXT a dangling link", [&] { fs::create_symlink(elsewhere / "created", log_file()); }, elsewhere / "created"},
        {"log a link to a folder", [&] {
             // The loop has just made a real log directory, which must go before a link can take
             // its name.
             fs::remove_all(run_dir / "log");
             fs::create_directory_symlink(elsewhere, run_dir / "log");
         }, elsewhere / "log.TXT"},
        {"log.TXT a FIFO", [&] { ASSERT_EQ(::mkfifo(log_file().c_str(), 0600), 0); }, elsewhere / "created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(run_dir / "log");
        fs::create_directory(run_dir / "log");
        c.make();
        EXPECT_FALSE(orvex::account_log::append(run_dir.string(), "secret\r\n"));  // returns: no hang on the FIFO
        // All three places are looked at after every case, so a write that lands in another case's
        // target is noticed too.
        EXPECT_EQ(contents(elsewhere / "target"), "not a log");
        EXPECT_FALSE(fs::exists(elsewhere / "created"));
        EXPECT_FALSE(fs::exists(elsewhere / "log.TXT"));
        if (fs::is_symlink(run_dir / "log")) fs::remove(run_dir / "log");  // the link goes, not the folder
        fs::remove_all(run_dir / "log");
    }
}

TEST_F(AccountLog, AnExistingReadableLogIsMadeOwnerOnly) {
    fs::create_directory(run_dir / "log");
    std::ofstream(log_file(), std::ios::binary) << "older\r\n";
    ::chmod(log_file().c_str(), 0644);
    // Appending to an existing file must also narrow its mode, here from 0644 to 0600, without
    // losing the older text.
    ASSERT_TRUE(orvex::account_log::append(run_dir.string(), "newer\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(log_file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(contents(log_file()), "older\r\nnewer\r\n");
}

// A small tmpfs as the run directory, so that a batch meets a full disk.
TEST_F(AccountLog, AFullDiskKeepsTheEarlierRecordsWholeAndIsTold) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a full disk needs root (a small tmpfs)";
    const fs::path small = run_dir / "small";
    fs::create_directory(small);
    if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + small.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // Unmounts on every way out of the test, failed assertions included, and before TearDown,
    // which could not remove a directory still in use as a mount point. It is declared after the
    // mount succeeded, so a skipped test unmounts nothing.
    struct Unmount {
        fs::path at;
        ~Unmount() { (void)std::system(("umount '" + at.string() + "'").c_str()); }
    } unmount{small};
    ASSERT_TRUE(orvex::account_log::append(small.string(), "earlier record\r\n"));
    // More than the disk holds: nothing of it may stay.
    EXPECT_FALSE(orvex::account_log::append(small.string(), std::string(200 * 1024, 'x')));
    // The refused text is 204800 bytes against a disk of 65536, so whatever part of it was written
    // has to be taken back.
    EXPECT_EQ(contents(small / "log" / "log.TXT"), "earlier record\r\n");

    PageFixture p("pppoe_accounts");
    p.env.run_directory = small.string();
    // Spread over 2000 accounts, 64 KiB leaves about 32 bytes for each, less than a line of the
    // script takes.
    p.set("batch_count", "2000");
    p.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, orvex::account_log::not_logged);
    EXPECT_EQ(contents(small / "log" / "log.TXT"), "earlier record\r\n");
}

// Twenty writers export at once into a log that has room for only some of
// their batches. Each is a process of its own; `room_limit`, when set, is
// where writes stop short (a file size limit, no root needed), and every
// batch that reported success must stand whole in the log, nothing else.
namespace {

// Every line carries its writer's number, so a stray piece can be traced to its batch. A batch is
// 5690 bytes for writers 0 to 9 and 5890 for 10 to 19.
std::string batch_of(int writer) {
    std::string batch;
    for (int line = 0; line < 200; ++line)
        batch += "writer" + std::to_string(writer) + " account" + std::to_string(line) + " password\r\n";
    return batch;
}

// The results go out through a parameter because the fatal assertions used here need a function
// that returns void.
void export_concurrently(const fs::path& run_directory, long room_limit, std::vector<bool>& succeeded) {
    constexpr int writers = 20;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it never returns into the test, whose teardown would
        // delete the run directory under the other writers.
        if (pid == 0) {
            // The limit is set in the child alone, so the test process and later tests keep
            // theirs. It caps the size of the file, so all writers meet the same end of the log.
            if (room_limit > 0) {
                std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then comes back short
                const rlimit limit{static_cast<rlim_t>(room_limit), static_cast<rlim_t>(room_limit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::_exit(orvex::account_log::append(run_directory.string(), batch_of(w)) ? 0 : 1);
        }
        children.push_back(pid);
    }
    succeeded.assign(writers, false);
    // Waiting begins only after every writer has been started; waiting inside the first loop would
    // run them one by one.
    for (int w = 0; w < writers; ++w) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[static_cast<std::size_t>(w)], &status, 0), children[static_cast<std::size_t>(w)]);
        // A writer ended by a signal counts as failed, just like one whose append returned false.
        succeeded[static_cast<std::size_t>(w)] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
}

// The log is exactly the successful batches, each whole, in some order.
void expect_only_whole_successful_batches(const std::string& log, const std::vector<bool>& succeeded) {
    std::size_t expected_size = 0;
    for (std::size_t w = 0; w < succeeded.size(); ++w) {
        const std::string batch = batch_of(static_cast<int>(w));
        if (succeeded[w]) {
            expected_size += batch.size();
            // The batch is searched for as one piece, so lines of another writer mixed into it
            // would fail here.
            EXPECT_NE(log.find(batch), std::string::npos) << "batch of writer " << w << " reported success but is not whole";
        } else {
            // The space after the number keeps writer 1 from matching the lines of writer 10.
            EXPECT_EQ(log.find("writer" + std::to_string(w) + " "), std::string::npos)
                << "a refused batch of writer " << w << " left lines behind";
        }
    }
    // With each successful batch found whole, an equal total leaves no room for duplicates or
    // scraps.
    EXPECT_EQ(log.size(), expected_size);
}

}  // namespace

TEST_F(AccountLog, ConcurrentExportsNeverCutABatchThatSucceeded) {
    // A batch with a two-digit writer number is the longer kind, 5890 bytes. The limit below comes
    // to 41230 + 2945 = 44175 bytes, which holds seven batches of either length but not eight.
    const long batch_size = static_cast<long>(batch_of(10).size());
    std::vector<bool> succeeded;
    // Room for about seven batches: the others meet a short write.
    export_concurrently(run_dir, 7 * batch_size + batch_size / 2, succeeded);
    const long wins = std::count(succeeded.begin(), succeeded.end(), true);
    // Which writers win depends on scheduling, so only the bounds are checked: at least one
    // success and one refusal, so that both branches of the comparison are used.
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, 20);
    expect_only_whole_successful_batches(contents(log_file()), succeeded);
}

TEST_F(AccountLog, ConcurrentExportsOnANearlyFullDiskKeepEverySuccessfulBatch) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a full disk needs root (a small tmpfs)";
    const fs::path small = run_dir / "small";
    fs::create_directory(small);
    if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + small.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    struct Unmount {
        fs::path at;
        ~Unmount() { (void)std::system(("umount '" + at.string() + "'").c_str()); }
    } unmount{small};
    // The disk holds a little more than half of what twenty batches need.
    std::vector<bool> succeeded;
    // A limit of 0 sets no file size limit, so here the disk itself runs out: the twenty batches
    // need 115800 bytes and the tmpfs has 65536.
    export_concurrently(small, 0, succeeded);
    const long wins = std::count(succeeded.begin(), succeeded.end(), true);
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, 20);
    expect_only_whole_successful_batches(contents(small / "log" / "log.TXT"), succeeded);
}
#endif
