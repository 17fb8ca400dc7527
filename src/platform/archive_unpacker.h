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

    // Why the last extract failed, for logs and tests.
    const QString& last_error() const { return last_error_; }

private:
    bool fail(const QString& why);
    QString last_error_;
};

}  // namespace orvex::platform
