// The log of generated PPPoE accounts: log/log.TXT under the run directory,
// GBK text, appended to and never cut short. It holds passwords, so the file
// is made readable and writable by its owner only whenever it is written,
// and it is never reached through a symbolic link nor taken when it is not
// a regular file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvex::account_log {

std::filesystem::path file_in(const std::string& run_directory);

// What the page says when a batch could not be logged.
inline constexpr const char* not_logged =
    "帐号及密码未能导出到程序目录下的 log\\log.TXT (磁盘已满、没有写入权限,或它不是普通文件)。\r\n"
    "此次生成的帐号只在输出框中,请自行保存。";

// Appends the bytes in one piece. When the log directory is missing it is
// created. Returns false when the bytes are not all in the file; then the
// file holds what it held before.
bool append(const std::string& run_directory, std::string_view gbk_text);

}  // namespace orvex::account_log
