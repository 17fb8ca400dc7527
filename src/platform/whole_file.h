// Whole small files read and written safely: only regular files are read
// (a FIFO would block, a device never end), never more than a bound, and a
// file is replaced in one step so that a failed write (a full disk) leaves
// the old file as it was. Header-only, so that the Qt-only parts of the
// program share it without linking the platform library.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex::platform {

enum class ReadProblem { none, missing, not_regular, too_large, unreadable };

struct FileRead {
    QByteArray bytes;
    ReadProblem problem = ReadProblem::none;
};

// The file's bytes when it is a regular file (a link to one counts) of at
// most max_bytes. Opened without blocking, then checked, so that a special
// file is refused before anything waits on it.
inline FileRead read_regular_file(const QString& path, qint64 max_bytes) {
    FileRead read;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.problem = errno == ENOENT ? ReadProblem::missing : ReadProblem::unreadable;
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        read.problem = ReadProblem::not_regular;
    } else if (info.st_size > max_bytes) {
        read.problem = ReadProblem::too_large;
    } else {
        // The size may have grown since: read at most one byte past the bound.
        read.bytes.resize(max_bytes + 1);
        qint64 got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, read.bytes.data() + got, static_cast<size_t>(max_bytes + 1 - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) read.problem = ReadProblem::unreadable;
            if (n <= 0) break;
            got += n;
            if (got > max_bytes) {
                read.problem = ReadProblem::too_large;
                break;
            }
        }
        read.bytes.resize(read.problem == ReadProblem::none ? got : 0);
    }
    ::close(fd);
    return read;
}

// Writes bytes to a new file beside path and renames it over path. A
// symbolic link at path is refused: the write would land where it points.
inline bool write_whole_file(const QString& path, QByteArrayView bytes) {
    if (QFileInfo(path).isSymLink()) return false;
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full) shows here: a buffered one would
    // only fail inside commit(), which then still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace orvex::platform
