// The carrier lists: the built-in copy, and the program folder's copy taken
// only when whole and sound.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "carriers/carrier_lists.h"

using namespace orvex::carriers;
namespace fs = std::filesystem;

namespace {

// A fresh program folder, removed afterwards.
class ProgramFolder {
public:
    ProgramFolder() {
        static int n = 0;
        path_ = fs::temp_directory_path() /
                ("orvex-carriers-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                 std::to_string(n++));
        fs::create_directories(path_);
    }
    ~ProgramFolder() { fs::remove_all(path_); }
    std::string path() const { return path_.string(); }
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

// Small, sound lists and a date, as the files of a carriers/ folder.
std::map<std::string, std::string> sound_files() {
    return {{"carriers/date.txt", "2026-03-02\n"},
            {"carriers/telecom-ipv4.txt", "1.12.14.0/23\n1.12.16.0/20\n"},
            {"carriers/unicom-ipv4.txt", "1.1.8.0/24\r\n"},
            {"carriers/mobile-ipv4.txt", "1.2.4.0/24\n\n36.128.0.0/10\n"}};
}

std::string many_networks(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += std::to_string(1 + i / 65536) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) +
                ".0/24\n";
    return text;
}

}  // namespace

TEST(CarrierLists, BuiltInCopyIsTheFebruaryDataSet) {
    const CarrierSet& set = built_in();
    EXPECT_EQ(set.date, "2026-02-16");
    EXPECT_TRUE(set.built_in);
    EXPECT_TRUE(set.problems.empty());
    struct Expected {
        Carrier carrier;
        std::size_t networks;
        const char* first;
        const char* last;
        std::uint64_t addresses;
    };
    // Counted apart from the program, with Python's ipaddress module.
    for (const Expected& e : {Expected{Carrier::telecom, 4164, "1.12.14.0/23", "223.255.252.0/23", 143547639},
                              Expected{Carrier::unicom, 3894, "1.1.8.0/24", "223.255.238.0/23", 78242047},
                              Expected{Carrier::mobile, 1154, "1.2.4.0/24", "223.223.192.0/20", 43121658}}) {
        const CarrierList& list = set.of(e.carrier);
        SCOPED_TRACE(std::string(carrier_key(e.carrier)));
        EXPECT_EQ(list.carrier, e.carrier);
        ASSERT_EQ(list.networks.size(), e.networks);
        EXPECT_EQ(list.networks.front(), e.first);
        EXPECT_EQ(list.networks.back(), e.last);
        EXPECT_EQ(list.addresses, e.addresses);
    }
    EXPECT_EQ(carrier_caption(Carrier::mobile), "移动");
    EXPECT_EQ(list_file_name(Carrier::unicom), "unicom-ipv4.txt");
}

TEST(CarrierLists, FolderCopyIsTakenWholeOrRefusedWhole) {
    struct Case {
        const char* what;
        std::map<std::string, std::optional<std::string>> changes;  // nullopt: the file is missing
        std::vector<std::string> said;  // pieces of the one problem per bad file; empty: the folder's copy is used
    };
    const std::string too_long = many_networks(max_list_networks + 1);
    const std::string at_most = many_networks(20000);
    const Case cases[] = {
        {"sound", {}, {}},
        {"a very long but sound list", {{"carriers/mobile-ipv4.txt", at_most}}, {}},
        {"a bad line", {{"carriers/telecom-ipv4.txt", "1.12.14.0/23\nexample.com\n"}},
         {"telecom-ipv4.txt 第 2 行不是 IPv4 网络", "example.com"}},
        {"host bits set", {{"carriers/unicom-ipv4.txt", "1.1.8.1/24\n"}}, {"第 1 行不是 IPv4 网络", "1.1.8.1/24"}},
        {"leading zeros", {{"carriers/unicom-ipv4.txt", "1.1.08.0/24\n"}}, {"第 1 行不是 IPv4 网络"}},
        {"an IPv6 network", {{"carriers/unicom-ipv4.txt", "2408:8000::/20\n"}}, {"第 1 行不是 IPv4 网络"}},
        {"a private range", {{"carriers/mobile-ipv4.txt", "1.2.4.0/24\n192.168.1.0/24\n"}},
         {"mobile-ipv4.txt 第 2 行是私有或保留地址段（192.168.0.0/16）"}},
        {"a network holding a private range", {{"carriers/mobile-ipv4.txt", "172.0.0.0/8\n"}},
         {"是私有或保留地址段（172.16.0.0/12）"}},
        {"shared address space", {{"carriers/mobile-ipv4.txt", "100.64.0.0/16\n"}}, {"100.64.0.0/10"}},
        {"multicast", {{"carriers/telecom-ipv4.txt", "224.1.0.0/16\n"}}, {"224.0.0.0/4"}},
        {"everything", {{"carriers/telecom-ipv4.txt", "0.0.0.0/0\n"}}, {"私有或保留地址段"}},
        {"too wide", {{"carriers/telecom-ipv4.txt", "64.0.0.0/3\n"}}, {"过大（宽于 /8）"}},
        {"an empty file", {{"carriers/unicom-ipv4.txt", ""}}, {"unicom-ipv4.txt 是空的"}},
        {"only blank lines", {{"carriers/unicom-ipv4.txt", "\r\n\n"}}, {"unicom-ipv4.txt 是空的"}},
        {"a missing file", {{"carriers/mobile-ipv4.txt", std::nullopt}}, {"缺少文件", "mobile-ipv4.txt"}},
        {"too many networks", {{"carriers/telecom-ipv4.txt", too_long}}, {"网络超过 100000 条"}},
        {"too many bytes", {{"carriers/telecom-ipv4.txt", std::string(max_list_bytes + 1, '\n')}}, {"过大"}},
        {"a missing date", {{"carriers/date.txt", std::nullopt}}, {"缺少文件", "date.txt"}},
        {"a date that is none", {{"carriers/date.txt", "2026-02-30\n"}}, {"date.txt 中没有日期"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        auto files = sound_files();
        for (const auto& [name, bytes] : c.changes) {
            if (bytes) files[name] = *bytes;
            else files.erase(name);
        }
        for (const auto& [name, bytes] : files) folder.write(name, bytes);

        const CarrierSet set = read_program_folder(folder.path());
        if (c.said.empty()) {
            EXPECT_FALSE(set.built_in);
            EXPECT_TRUE(set.problems.empty());
            EXPECT_EQ(set.date, "2026-03-02");
            EXPECT_EQ(set.of(Carrier::telecom).networks, (std::vector<std::string>{"1.12.14.0/23", "1.12.16.0/20"}));
            EXPECT_EQ(set.of(Carrier::telecom).addresses, 512u + 4096u);
            EXPECT_EQ(set.of(Carrier::unicom).networks, std::vector<std::string>{"1.1.8.0/24"});
            continue;
        }
        // Never part of the folder's copy: every list and the date are the built-in ones.
        EXPECT_TRUE(set.built_in);
        EXPECT_EQ(set.date, built_in().date);
        for (const Carrier carrier : all_carriers)
            EXPECT_EQ(set.of(carrier).networks, built_in().of(carrier).networks) << carrier_key(carrier);
        ASSERT_EQ(set.problems.size(), 1u);
        for (const std::string& piece : c.said)
            EXPECT_NE(set.problems[0].find(piece), std::string::npos) << set.problems[0] << "\nwants: " << piece;
    }
}

TEST(CarrierLists, EveryBadFileIsNamedAndAFolderWithoutCopyIsNoFault) {
    ProgramFolder folder;
    const CarrierSet none = read_program_folder(folder.path());
    EXPECT_TRUE(none.built_in);
    EXPECT_TRUE(none.problems.empty());

    folder.write("carriers/telecom-ipv4.txt", "10.0.0.0/8\n");
    const CarrierSet refused = read_program_folder(folder.path());
    EXPECT_TRUE(refused.built_in);
    ASSERT_EQ(refused.problems.size(), 4u);  // the date and two lists missing, one list private
    EXPECT_NE(refused.problems[0].find("date.txt"), std::string::npos);
    EXPECT_NE(refused.problems[1].find("telecom-ipv4.txt 第 1 行是私有"), std::string::npos);
    EXPECT_NE(refused.problems[2].find("unicom-ipv4.txt"), std::string::npos);
    EXPECT_NE(refused.problems[3].find("mobile-ipv4.txt"), std::string::npos);
}

TEST(CarrierLists, AddressesAreCountedOnceWhereNetworksOverlap) {
    const ListReading r = read_list(Carrier::unicom, "1.1.0.0/16\n1.1.8.0/24\n1.1.255.255/32\n1.2.0.0/31\n", "x");
    ASSERT_TRUE(r.list) << r.problem;
    EXPECT_EQ(r.list->addresses, 65536u + 2u);
    EXPECT_EQ(r.list->networks.size(), 4u);
    // The highest public network still counts to the end of the space.
    const ListReading top = read_list(Carrier::unicom, "223.255.255.0/24\n", "x");
    ASSERT_TRUE(top.list);
    EXPECT_EQ(top.list->addresses, 256u);
}

TEST(CarrierLists, CurrentReadsAFolderOnceAndKeepsIt) {
    ProgramFolder folder;
    for (const auto& [name, bytes] : sound_files()) folder.write(name, bytes);
    const CarrierSet& first = current(folder.path());
    EXPECT_EQ(first.date, "2026-03-02");
    folder.write("carriers/date.txt", "2026-04-01\n");
    EXPECT_EQ(&current(folder.path()), &first);
    EXPECT_EQ(current(folder.path()).date, "2026-03-02");
    EXPECT_EQ(read_program_folder(folder.path()).date, "2026-04-01");
}
