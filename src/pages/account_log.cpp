#include "pages/account_log.h"

#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace orvex::account_log {

namespace {

#ifdef _WIN32

bool append_to(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

#else

bool append_to(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = true;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::close(fd) == 0 && written;
}

#endif

}  // namespace

std::filesystem::path file_in(const std::string& run_directory) {
    return std::filesystem::path(run_directory) / "log" / "log.TXT";
}

bool append(const std::string& run_directory, std::string_view gbk_text) {
    const auto file = file_in(run_directory);
    if (append_to(file, gbk_text)) return true;
    std::error_code ignored;
    std::filesystem::create_directory(file.parent_path(), ignored);
    return append_to(file, gbk_text);
}

}  // namespace orvex::account_log
