// Test data kept as files under tests/data/ (expected scripts as NAME.rsc),
// read byte for byte: CR LF stays CR LF.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvex::test {

inline std::filesystem::path data_folder() { return std::filesystem::path(ORVEX_SOURCE_DIR) / "tests" / "data"; }

// The whole file tests/data/`name`; a missing file throws, so the test that
// wanted it fails with its name instead of comparing against nothing.
inline std::string data_file(const std::string& name) {
    const std::filesystem::path path = data_folder() / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no test data file " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace orvex::test
