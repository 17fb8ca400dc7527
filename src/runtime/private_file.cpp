#include "runtime/private_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex::runtime {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::string> write_private_file(const std::string& folder, const std::string& name,
                                              const std::string& bytes) {
    const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) return reason(folder);
    const std::string temporary = "." + name + ".part";
    ::unlinkat(dir.fd, temporary.c_str(), 0);
    {
        const Descriptor file{::openat(dir.fd, temporary.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
        if (file.fd < 0) return reason(name);
        if (!write_all(file.fd, bytes)) {
            const std::string why = reason(name);
            ::unlinkat(dir.fd, temporary.c_str(), 0);
            return why;
        }
    }
    if (::renameat(dir.fd, temporary.c_str(), dir.fd, name.c_str()) != 0) {
        const std::string why = reason(name);
        ::unlinkat(dir.fd, temporary.c_str(), 0);
        return why;
    }
    return std::nullopt;
}

std::optional<std::string> write_private_file(const std::string& path, const std::string& bytes) {
    const std::filesystem::path where(path);
    if (!where.has_filename()) return path + ": not a file name";
    const std::string folder = where.has_parent_path() ? where.parent_path().string() : std::string(".");
    return write_private_file(folder, where.filename().string(), bytes);
}

}  // namespace orvex::runtime
