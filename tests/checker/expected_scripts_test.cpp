// The expected scripts under tests/data are what the pages write, so each
// one for today's routers must pass the check the window runs on it: a
// NAME_7x.rsc both built-in 7.X trees, a NAME_6x.rsc the 6.X check. The old
// families' files have nothing to be checked against.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "checker/six_check.h"
#include "support/data_file.h"

namespace {

using namespace orvex;

// Names under tests/data of the files whose name ends in `suffix`.
std::vector<std::string> files_ending(const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::data_folder())) {
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix))
            names.push_back(std::filesystem::relative(entry.path(), test::data_folder()).generic_string());
    }
    return names;
}

std::string problem_list(const std::vector<checker::Problem>& problems) {
    std::string list;
    for (const checker::Problem& p : problems) list += "\n  " + checker::problem_line(p);
    return list;
}

}  // namespace

TEST(ExpectedScripts, SevenXFilesPassBothTrees) {
    const std::vector<std::string> files = files_ending("_7x.rsc");
    ASSERT_FALSE(files.empty()) << "no *_7x.rsc under " << test::data_folder();
    for (const std::string& name : files) {
        const std::string script = test::data_file(name);
        ASSERT_FALSE(script.empty()) << name;
        EXPECT_EQ(problem_list(checker::check_script(script, checker::tree::all_releases())), "") << name;
    }
}

TEST(ExpectedScripts, SixXFilesPassTheSixCheck) {
    const std::vector<std::string> files = files_ending("_6x.rsc");
    ASSERT_FALSE(files.empty()) << "no *_6x.rsc under " << test::data_folder();
    for (const std::string& name : files) {
        const std::string script = test::data_file(name);
        ASSERT_FALSE(script.empty()) << name;
        EXPECT_EQ(problem_list(checker::check_for_6(script)), "") << name;
    }
}
