// The expected 7.X scripts under tests/data (NAME_7x.rsc) are what the pages
// write for today's routers, so each must pass the checker against both
// built-in trees. The old families' files have no tree to check against.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "support/data_file.h"

namespace {

using namespace orvex;

std::vector<std::string> seven_x_files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::data_folder())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with("_7x.rsc"))
            names.push_back(std::filesystem::relative(entry.path(), test::data_folder()).generic_string());
    }
    return names;
}

}  // namespace

TEST(ExpectedScripts, SevenXFilesPassBothTrees) {
    const std::vector<std::string> files = seven_x_files();
    ASSERT_FALSE(files.empty()) << "no *_7x.rsc under " << test::data_folder();
    for (const std::string& name : files) {
        const std::string script = test::data_file(name);
        ASSERT_FALSE(script.empty()) << name;
        std::string problems;
        for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
            problems += "\n  " + checker::problem_line(p);
        EXPECT_EQ(problems, "") << name;
    }
}
