// Unpacks archives (RAR, zip, tar and whatever else libarchive reads) into a
// directory, overwriting what is there, and never writing outside it.
#pragma once

#include <QString>

namespace orvex::platform {

class ArchiveUnpacker {
public:
    // Unpacks every entry of the archive into directory (created when
    // missing). Stops with false at the first entry that cannot be read or
    // written, or that would land outside directory: an absolute path, a
    // ".." component, a drive letter, a link pointing out, or a path that
    // passes through a symbolic link already there.
    bool extract(const QString& archive_path, const QString& directory);

    // Bounds for the next extracts: at most max_bytes written in all and at
    // most max_entries entries, so that a small download cannot fill the
    // disk or keep the unpacker busy. The first step past either fails.
    void set_limits(qint64 max_bytes, int max_entries) {
        max_bytes_ = max_bytes;
        max_entries_ = max_entries;
    }

    // Why the last extract failed, for logs and tests.
    const QString& last_error() const { return last_error_; }

private:
    bool fail(const QString& why);
    QString last_error_;
    qint64 max_bytes_ = -1;  // -1: no bound
    int max_entries_ = -1;
};

}  // namespace orvex::platform
