// orvex-cli carriers: which lists are in use, and taking a newer copy into
// a program folder, end to end through the built program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/cli_run.h"

using orvex::test::CliResult;
using orvex::test::read_whole_file;
using orvex::test::run_cli;
namespace fs = std::filesystem;

namespace {

class Folder {
public:
    explicit Folder(const std::string& stem) {
        static int n = 0;
        path_ = fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> names(const std::string& sub = "") const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(path_ / sub)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    fs::path path_;
};

// A copy of the data set as its authors lay it out: lists, README, LICENSE.
void write_copy(const Folder& source, const std::string& mobile = "1.2.4.0/24\r\n1.2.8.0/24\r\n") {
    source.write("telecom-ipv4.txt", "1.12.14.0/23\n1.12.16.0/20\n");
    source.write("unicom-ipv4.txt", "1.1.8.0/24\n");
    source.write("mobile-ipv4.txt", mobile);
    source.write("china-ipv4.txt", "1.0.1.0/24\n");
    source.write("README.md", "# Carrier networks\n\nSnapshot of 2026-05-04 of a public data set.\n");
    source.write("LICENSE", "MIT License\n");
}

const std::string built_in_figures =
    "telecom (电信)\t2026-02-16\t4164 networks\t143547639 addresses\n"
    "unicom (联通)\t2026-02-16\t3894 networks\t78242047 addresses\n"
    "mobile (移动)\t2026-02-16\t1154 networks\t43121658 addresses\n";

}  // namespace

TEST(CarriersCli, AFolderWithoutListsUsesTheBuiltInCopy) {
    Folder program("orvex-carriers-none");
    const CliResult r = run_cli({"carriers", "--folder", program.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "lists in use: built-in copy (" + program.file("carriers") + " holds none)\n" + built_in_figures);
    EXPECT_EQ(r.err, "");
}

TEST(CarriersCli, ImportWritesTheFolderCopyThatIsThenInUse) {
    Folder program("orvex-carriers-program"), source("orvex-carriers-source");
    write_copy(source);
    const CliResult imported = run_cli({"carriers", "import", source.path(), "--folder", program.path()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::string figures = "telecom (电信)\t2026-05-04\t2 networks\t4608 addresses\n"
                                "unicom (联通)\t2026-05-04\t1 networks\t256 addresses\n"
                                "mobile (移动)\t2026-05-04\t2 networks\t512 addresses\n";
    EXPECT_EQ(imported.out, "imported into " + program.file("carriers") + "\n" + figures);

    // The program's own files only, line ends made plain, and no staging left behind.
    EXPECT_EQ(program.names(), std::vector<std::string>{"carriers"});
    EXPECT_EQ(program.names("carriers"),
              (std::vector<std::string>{"LICENSE", "date.txt", "mobile-ipv4.txt", "telecom-ipv4.txt", "unicom-ipv4.txt"}));
    EXPECT_EQ(read_whole_file(program.file("carriers/date.txt")), "2026-05-04\n");
    EXPECT_EQ(read_whole_file(program.file("carriers/mobile-ipv4.txt")), "1.2.4.0/24\n1.2.8.0/24\n");
    EXPECT_EQ(read_whole_file(program.file("carriers/LICENSE")), "MIT License\n");

    const CliResult shown = run_cli({"carriers", "--folder", program.path()});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "lists in use: " + program.file("carriers") + "\n" + figures);

    // A second import replaces the first whole; --date names the date.
    source.write("unicom-ipv4.txt", "1.1.8.0/24\n1.1.9.0/24\n");
    const CliResult again =
        run_cli({"carriers", "import", source.path(), "--date", "2026-06-01", "--folder", program.path()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("unicom (联通)\t2026-06-01\t2 networks\t512 addresses\n"), std::string::npos);
    EXPECT_EQ(program.names(), std::vector<std::string>{"carriers"});
    EXPECT_EQ(read_whole_file(program.file("carriers/date.txt")), "2026-06-01\n");
}

TEST(CarriersCli, ABadCopyIsRefusedWholeAndTheFolderStaysAsItWas) {
    Folder program("orvex-carriers-kept"), good("orvex-carriers-good");
    write_copy(good);
    ASSERT_EQ(run_cli({"carriers", "import", good.path(), "--folder", program.path()}).status, 0);
    const std::string kept_telecom = read_whole_file(program.file("carriers/telecom-ipv4.txt"));

    struct Case {
        const char* what;
        std::function<void(const Folder&)> spoil;
        std::vector<std::string> extra;  // more arguments
        std::string said;
    };
    const Case cases[] = {
        {"a private range", [](const Folder& f) { write_copy(f, "1.2.4.0/24\n10.1.0.0/16\n"); }, {},
         "mobile-ipv4.txt 第 2 行是私有或保留地址段（10.0.0.0/8）：10.1.0.0/16"},
        {"a line that is no network", [](const Folder& f) { write_copy(f, "1.2.4.0/24\n<html>\n"); }, {},
         "mobile-ipv4.txt 第 2 行不是 IPv4 网络"},
        {"an empty list", [](const Folder& f) { write_copy(f, ""); }, {}, "mobile-ipv4.txt 是空的"},
        {"a missing list", [](const Folder& f) { write_copy(f); fs::remove(f.file("unicom-ipv4.txt")); }, {},
         "缺少文件 "},
        {"no licence", [](const Folder& f) { write_copy(f); fs::remove(f.file("LICENSE")); }, {}, "缺少许可文件"},
        {"a README of two dates", [](const Folder& f) {
             write_copy(f);
             f.write("README.md", "2026-05-04, replacing 2026-04-27\n");
         }, {}, "README.md 中有多个日期）：请用 --date YYYY-MM-DD 指定"},
        {"a date that is none", [](const Folder& f) { write_copy(f); }, {"--date", "2026-02-30"}, "日期 2026-02-30 不是真实的日期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder source("orvex-carriers-bad");
        c.spoil(source);
        std::vector<std::string> args{"carriers", "import", source.path(), "--folder", program.path()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliResult r = run_cli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("orvex-cli: carriers import refused, " + program.file("carriers") + " is unchanged:\n", 0), 0u)
            << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(program.names(), std::vector<std::string>{"carriers"});
        EXPECT_EQ(read_whole_file(program.file("carriers/telecom-ipv4.txt")), kept_telecom);
        EXPECT_EQ(read_whole_file(program.file("carriers/date.txt")), "2026-05-04\n");
    }
}

TEST(CarriersCli, ARefusedFolderCopyIsToldWithTheBuiltInFiguresAndExitOne) {
    Folder program("orvex-carriers-refused"), source("orvex-carriers-src");
    write_copy(source);
    ASSERT_EQ(run_cli({"carriers", "import", source.path(), "--folder", program.path()}).status, 0);
    program.write("carriers/unicom-ipv4.txt", "1.1.8.0/24\n192.168.0.0/24\n");
    const CliResult r = run_cli({"carriers", "--folder", program.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "lists in use: built-in copy; the copy in " + program.file("carriers") + " was refused:\n  " +
                         program.file("carriers/unicom-ipv4.txt") +
                         " 第 2 行是私有或保留地址段（192.168.0.0/16）：192.168.0.0/24\n" + built_in_figures);
}

TEST(CarriersCli, UsageErrorsExitTwo) {
    Folder program("orvex-carriers-usage");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"carriers", "import"},
             {"carriers", "import", program.file("no-such-folder"), "--folder", program.path()},
             {"carriers", "list"},
             {"carriers", "--date", "2026-01-01", "--folder", program.path()},
             {"carriers", "--folder"},
             {"carriers", "--press", "x"}}) {
        const CliResult r = run_cli(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("orvex-cli: ", 0), 0u) << r.err;
    }
    EXPECT_EQ(program.names(), std::vector<std::string>{});
}
