// Runs the built orvex-cli and collects its exit status, stdout and stderr.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvex::test {

struct CliResult {
    int status = -1;
    std::string out, err;
};

// A file name no other test process uses, since ctest runs tests side by side.
inline std::string unique_temp_file(const std::string& stem) {
    static std::atomic<int> counter{0};
    return testing::TempDir() + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

inline std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the bytes to a fresh temporary file and gives its path.
inline std::string write_temp_file(const std::string& stem, const std::string& bytes) {
    const std::string path = unique_temp_file(stem);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The arguments go to orvex-cli as they are, without a shell in between.
// `stdin_file`, when given, is the file stdin reads. Unless the test chose
// ORVEX_RUN_DIR, the run directory (where the account log goes) is a fresh
// temporary folder, never the directory the tests were started from.
inline CliResult run_cli(const std::vector<std::string>& args, const std::string& stdin_file = "") {
    const std::string out_file = unique_temp_file("orvex-cli-out");
    const std::string err_file = unique_temp_file("orvex-cli-err");
    std::string run_dir = unique_temp_file("orvex-cli-run");
    const bool own_run_dir = !std::getenv("ORVEX_RUN_DIR") && ::mkdir(run_dir.c_str(), 0700) == 0;
    std::vector<char*> argv{const_cast<char*>(ORVEX_CLI_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (own_run_dir) ::setenv("ORVEX_RUN_DIR", run_dir.c_str(), 1);
        if (!stdin_file.empty()) dup2(open(stdin_file.c_str(), O_RDONLY), 0);
        dup2(open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        execv(ORVEX_CLI_PATH, argv.data());
        _exit(127);
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    CliResult r;
    r.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    r.out = read_whole_file(out_file);
    r.err = read_whole_file(err_file);
    std::remove(out_file.c_str());
    std::remove(err_file.c_str());
    if (own_run_dir) {
        std::error_code ignored;
        std::filesystem::remove_all(run_dir, ignored);
    }
    return r;
}

}  // namespace orvex::test
