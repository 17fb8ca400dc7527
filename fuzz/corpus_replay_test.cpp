// Every input kept under fuzz/corpus/<target>/ runs again through its entry,
// without libFuzzer, so what the fuzzers once found stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "entries.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*entry)(const std::uint8_t*, std::size_t);
};

const Target targets[] = {
    {"text_conventions", orvex::fuzz::text_conventions},
    {"page_press", orvex::fuzz::page_press},
    {"script_check", orvex::fuzz::script_check},
#ifdef ORVEX_FUZZ_WITH_QT
    {"update_list", orvex::fuzz::update_list},
    {"settings_file", orvex::fuzz::settings_file},
#endif
};

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class CorpusReplay : public testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputRunsClean) {
    const fs::path dir = fs::path(ORVEX_FUZZ_CORPUS) / GetParam().name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no inputs kept in " << dir;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed check aborts the whole run: say first which input it was.
        std::cerr << "replaying " << file.filename().string() << '\n';
        EXPECT_EQ(GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
            << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, testing::ValuesIn(targets),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
