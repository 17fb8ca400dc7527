#include "platform/archive_unpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace orvex::platform {

namespace {

using ReadArchive = std::unique_ptr<archive, decltype(&archive_read_free)>;

// The entry's path as clean components, or nothing when it would leave the
// directory it is unpacked into. Backslashes separate too: archives made
// on Windows may use them.
std::optional<QStringList> inside_components(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/'))) return std::nullopt;
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) return std::nullopt;
    QStringList components;
    for (const QString& c : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (c == QLatin1String("..")) return std::nullopt;
        if (c != QLatin1String(".")) components << c;
    }
    if (components.isEmpty()) return std::nullopt;
    return components;
}

// A link target stays inside when, read from the link's own directory, it
// never climbs above the top.
bool link_stays_inside(const QStringList& link_components, QString target) {
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (target.isEmpty() || target.startsWith(QLatin1Char('/'))) return false;
    if (target.size() >= 2 && target[1] == QLatin1Char(':')) return false;
    qsizetype depth = link_components.size() - 1;
    for (const QString& c : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (c == QLatin1String("..")) {
            if (--depth < 0) return false;
        } else if (c != QLatin1String(".")) {
            ++depth;
        }
    }
    return true;
}

// True when no existing component on the way is a symbolic link, so that
// nothing is written or read through one. The last component of a path
// about to be written is left out: it is removed before writing.
bool no_link_on_the_way(const QString& top, const QStringList& components, bool with_last) {
    QString path = top;
    const qsizetype count = with_last ? components.size() : components.size() - 1;
    for (const QString& c : components.first(count)) {
        path += QLatin1Char('/') + c;
        if (QFileInfo(path).isSymLink()) return false;
    }
    return true;
}

QString entry_path(archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry)) return QString::fromLocal8Bit(raw);
    return {};
}

QString link_text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// Replaces path: removed first, so that a running program or a link there
// is replaced rather than written into.
bool write_file(archive* in, const QString& path, int permissions, qint64& room, QString& why) {
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        why = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    int r = ARCHIVE_OK;
    while ((r = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK) {
        // Sparse entries skip ahead; the gap reads back as zeros.
        if (offset != out.pos() && !out.seek(offset)) break;
        // A bound counts what the file will hold, sparse gaps included.
        if (room >= 0) {
            const qint64 end = static_cast<qint64>(offset) + static_cast<qint64>(size);
            if (end > out.size()) room -= end - out.size();
            if (room < 0) {
                why = QStringLiteral("unpacks past its bound: %1").arg(path);
                return false;
            }
        }
        if (out.write(static_cast<const char*>(block), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            why = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    if (r != ARCHIVE_EOF) {
        why = QString::fromUtf8(archive_error_string(in) ? archive_error_string(in) : "read error");
        return false;
    }
    out.close();
    if (permissions) QFile::setPermissions(path, QFile::Permissions::fromInt(permissions));
    return out.error() == QFile::NoError;
}

// Unix permission bits as Qt's owner/user/group/other flags.
int qt_permissions(mode_t mode) {
    int p = 0;
    if (mode & 0400) p |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & 0200) p |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & 0100) p |= QFile::ExeOwner | QFile::ExeUser;
    if (mode & 0040) p |= QFile::ReadGroup;
    if (mode & 0020) p |= QFile::WriteGroup;
    if (mode & 0010) p |= QFile::ExeGroup;
    if (mode & 0004) p |= QFile::ReadOther;
    if (mode & 0002) p |= QFile::WriteOther;
    if (mode & 0001) p |= QFile::ExeOther;
    return p;
}

}  // namespace

bool ArchiveUnpacker::fail(const QString& why) {
    last_error_ = why;
    return false;
}

bool ArchiveUnpacker::extract(const QString& archive_path, const QString& directory) {
    last_error_.clear();
    ReadArchive in(archive_read_new(), &archive_read_free);
    archive_read_support_format_all(in.get());
    archive_read_support_filter_all(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(archive_path).constData(), 64 * 1024) != ARCHIVE_OK)
        return fail(QString::fromUtf8(archive_error_string(in.get())));
    const QString top = QDir::cleanPath(QDir(directory).absolutePath());
    if (!QDir().mkpath(top)) return fail(QStringLiteral("cannot create %1").arg(top));

    archive_entry* entry = nullptr;
    int r = ARCHIVE_OK;
    qint64 room = max_bytes_;
    int entries = 0;
    while ((r = archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        const QString name = entry_path(entry);
        if (max_entries_ >= 0 && ++entries > max_entries_)
            return fail(QStringLiteral("more than %1 entries").arg(max_entries_));
        const auto components = inside_components(name);
        if (!components) return fail(QStringLiteral("refused: %1").arg(name));
        if (!no_link_on_the_way(top, *components, false))
            return fail(QStringLiteral("refused, passes a link: %1").arg(name));
        const QString path = top + QLatin1Char('/') + components->join(QLatin1Char('/'));
        const QString parent = QFileInfo(path).path();
        if (!QDir().mkpath(parent)) return fail(QStringLiteral("cannot create %1").arg(parent));

        if (const char* hard = archive_entry_hardlink_utf8(entry)) {
            // A hard link becomes a copy of the file it names, which must
            // already have been unpacked here.
            const auto target = inside_components(link_text(hard));
            if (!target || !no_link_on_the_way(top, *target, true))
                return fail(QStringLiteral("refused link: %1").arg(name));
            const QString source = top + QLatin1Char('/') + target->join(QLatin1Char('/'));
            if (room >= 0 && (room -= QFileInfo(source).size()) < 0)
                return fail(QStringLiteral("unpacks past its bound: %1").arg(name));
            QFile::remove(path);
            if (!QFile::copy(source, path)) return fail(QStringLiteral("cannot link %1").arg(name));
            continue;
        }
        switch (archive_entry_filetype(entry)) {
            case AE_IFDIR:
                if (!QDir().mkpath(path)) return fail(QStringLiteral("cannot create %1").arg(path));
                break;
            case AE_IFLNK: {
                const QString target = link_text(archive_entry_symlink_utf8(entry));
                if (!link_stays_inside(*components, target))
                    return fail(QStringLiteral("refused link: %1 -> %2").arg(name, target));
                QFile::remove(path);
                if (!QFile::link(target, path)) return fail(QStringLiteral("cannot link %1").arg(name));
                break;
            }
            case AE_IFREG: {
                QString why;
                if (!write_file(in.get(), path, qt_permissions(archive_entry_perm(entry)), room, why))
                    return fail(why);
                break;
            }
            default:  // devices, pipes, sockets: nothing an update installs
                return fail(QStringLiteral("refused special file: %1").arg(name));
        }
    }
    if (r != ARCHIVE_EOF) return fail(QString::fromUtf8(archive_error_string(in.get())));
    return true;
}

}  // namespace orvex::platform
