#include "pages/account_log.h"

#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvex::account_log {

namespace {

#ifdef _WIN32

bool append_to(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directory(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

#else

// The log directory, held open so that the file is opened inside it and
// nowhere else; a link in its place is refused.
int open_log_directory(const std::filesystem::path& directory) {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(directory.c_str(), flags);
    if (fd < 0 && errno == ENOENT && ::mkdir(directory.c_str(), 0700) == 0) fd = ::open(directory.c_str(), flags);
    return fd;
}

// One write for the whole batch under an exclusive lock, so that batches of
// several writers never interleave; a short write is taken back to where
// this batch began (no other writer can have appended since, under the
// lock), so that the log never ends in half a record.
bool append_to(const std::filesystem::path& file, std::string_view bytes) {
    const int directory = open_log_directory(file.parent_path());
    if (directory < 0) return false;
    // Non-blocking: a FIFO without a reader fails at once instead of hanging.
    const int fd = ::openat(directory, file.filename().c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    ::close(directory);
    if (fd < 0) return false;
    struct stat info {};
    bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                   ((info.st_mode & 0077) == 0 || ::fchmod(fd, 0600) == 0);
    if (written && !bytes.empty()) {
        int locked;
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        const off_t start = locked == 0 ? ::lseek(fd, 0, SEEK_END) : -1;
        written = start >= 0;
        if (written) {
            ssize_t n;
            do n = ::write(fd, bytes.data(), bytes.size());
            while (n < 0 && errno == EINTR);
            written = n == static_cast<ssize_t>(bytes.size());
            if (!written && n > 0) (void)::ftruncate(fd, start);
        }
    }
    return ::close(fd) == 0 && written;
}

#endif

}  // namespace

std::filesystem::path file_in(const std::string& run_directory) {
    return std::filesystem::path(run_directory) / "log" / "log.TXT";
}

bool append(const std::string& run_directory, std::string_view gbk_text) {
    return append_to(file_in(run_directory), gbk_text);
}

}  // namespace orvex::account_log
