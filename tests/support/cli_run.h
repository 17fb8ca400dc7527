// Runs the built orvex-cli and collects its exit status, stdout and stderr.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvex::test {

struct CliResult {
    int status = -1;
    std::string out, err;
};

inline std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file name no other test process uses, since ctest runs tests side by side.
inline std::string unique_temp_file(const std::string& stem) {
    static std::atomic<int> counter{0};
    return testing::TempDir() + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// `stdin_file`, when given, is the file stdin reads.
inline CliResult run_cli(const std::vector<std::string>& args, const std::string& stdin_file = "") {
    const std::string err_file = unique_temp_file("orvex-cli-err");
    std::string command = ORVEX_CLI_PATH;
    for (const auto& a : args) command += " " + shell_quote(a);
    if (!stdin_file.empty()) command += " <" + shell_quote(stdin_file);
    command += " 2>" + shell_quote(err_file);
    CliResult r;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 65536> buf;
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(pipe));
    std::ifstream e(err_file, std::ios::binary);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    std::remove(err_file.c_str());
    return r;
}

}  // namespace orvex::test
