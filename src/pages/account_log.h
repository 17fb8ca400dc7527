// The log of generated PPPoE accounts: log/log.TXT under the run directory,
// GBK text, appended to and never truncated. It holds passwords, so a new
// file is readable and writable by its owner only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvex::account_log {

std::filesystem::path file_in(const std::string& run_directory);

// Appends the bytes as they are. When the file cannot be opened the log
// directory is created and the open tried once more. Returns false when
// nothing was written; the page stays silent about it.
bool append(const std::string& run_directory, std::string_view gbk_text);

}  // namespace orvex::account_log
