/*
 * Builds an update site from a release folder: an archive per file, then a GBK list naming them
 * with digest and size, then a signature over that list if there is a key. It also makes key
 * pairs, reads a secret key and signs a list that already exists. Problems come back as text for
 * the user: in the report of build_site, as the returned string of write_new_keys and
 * sign_list_file (empty on success), and through the error argument of read_secret_key.
 */
#include "updater/site_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "crypto/signature.h"
#include "runtime/private_file.h"
#include "platform/digest.h"
#include "platform/whole_file.h"
#include "text/text.h"
#include "updater/rar_writer.h"
#include "updater/update_list.h"
#include "updater/update_run.h"

namespace orvex::updater {

namespace {

SiteReport failed(const QString& why) { return {false, why, {}}; }

// What UPDATE leaves in a program folder is no part of a release.
// nor are the files a copy in use keeps for its user (no list may name them).
bool left_by_updater(const QString& name) {
    // Names are relative to the release folder. The slash after the staging folder keeps a file
    // that merely begins with the same letters in the release.
    return name == QString::fromUtf8(log_file_name) ||
           name.startsWith(QString::fromUtf8(staging_folder) + QLatin1Char('/')) || user_file(name.toStdString());
}

// Every regular file under release, relative with '/', sorted.
QStringList release_files(const QDir& release, const QString& skip_dir) {
    // skip_dir is the site itself, which may lie inside the release: without the test, archives of
    // an earlier build would be packed again. The added slash keeps a neighbour such as site2 from
    // being skipped along with site.
    QStringList names;
    QDirIterator it(release.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skip_dir.isEmpty() && path.startsWith(skip_dir + QLatin1Char('/'))) continue;
        const QString name = release.relativeFilePath(path);
        if (!left_by_updater(name)) names << name;
    }
    // Directory order differs between file systems; sorting gives the same list order for the same
    // files.
    std::sort(names.begin(), names.end());
    return names;
}

// A name must survive the trip through a GBK, comma-separated list.
bool listable(const QString& name) {
    const std::string utf8 = name.toStdString();
    // A character GBK lacks turns into ? on the way out and so differs on the way back.
    return !name.contains(QLatin1Char(',')) && text::gbk_to_utf8(text::utf8_to_gbk(utf8)) == utf8;
}

// Replaces the file only when all bytes are written; until then a reader sees the old one.
bool write_site_file(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), static_cast<qint64>(bytes.size())) >= 0 &&
           file.commit();
}

}  // namespace

QString write_new_keys(const QString& key_file) {
    const QString pub = key_file + QStringLiteral(".pub");
    // Both names are checked before a key is made. exists() follows links and is false for one
    // that points nowhere, so links are asked about separately.
    for (const QString& path : {key_file, pub})
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return QStringLiteral("%1 exists; a key is never replaced").arg(path);
    const crypto::SigningKeys keys = crypto::new_signing_keys();
    const QFileInfo where(key_file);
    // The secret half goes first, so the public file is not written unless its secret is stored.
    // The call returns a reason on failure and nothing on success.
    if (const auto why = runtime::write_private_file(QFile::encodeName(where.absolutePath()).toStdString(),
                                            QFile::encodeName(where.fileName()).toStdString(), keys.secret_key + "\n"))
        return QString::fromStdString(*why);
    if (!write_site_file(pub, keys.public_key + "\n")) return QStringLiteral("cannot write %1").arg(pub);
    return {};
}

QString sign_list_file(const QString& list_file, const std::string& secret_key) {
    const platform::FileRead list = platform::read_regular_file(list_file, max_list_bytes);
    if (list.problem != platform::ReadProblem::none) return QStringLiteral("cannot read the list %1").arg(list_file);
    // Signs the bytes just as they are on disk, GBK and CR LF included. The line break added to
    // the signature file is not part of the signature.
    const std::optional<std::string> signature = crypto::sign(secret_key, list.bytes.toStdString());
    if (!signature) return QStringLiteral("the key is not a secret signing key");
    if (!write_site_file(list_file + QStringLiteral(".sig"), *signature + "\n"))
        return QStringLiteral("cannot write %1.sig").arg(list_file);
    return {};
}

std::string read_secret_key(const QString& key_file, QString& error) {
    const platform::FileRead read = platform::read_regular_file(key_file, 4096);
    if (read.problem != platform::ReadProblem::none) {
        error = QStringLiteral("cannot read the key %1").arg(key_file);
        return {};
    }
    // Trimming takes off the line break write_new_keys puts after the key.
    std::string key = read.bytes.trimmed().toStdString();
    // Signing an empty text is a trial: it shows here that the key is usable, before a whole site
    // is built with it.
    if (!crypto::sign(key, "")) {
        error = QStringLiteral("%1 holds no secret signing key").arg(key_file);
        return {};
    }
    return key;
}

SiteReport build_site(const QString& release_dir, const QString& site_dir, const QString& main_name,
                      const std::string& secret_key) {
    // Both folders are made absolute and cleaned of .. and trailing slashes, as they are compared
    // as text below and the site path serves as a prefix in release_files.
    const QDir release(QDir::cleanPath(QDir(release_dir).absolutePath()));
    const QString site = QDir::cleanPath(QDir(site_dir).absolutePath());
    if (!release.exists()) return failed(QStringLiteral("no release folder %1").arg(release.path()));
    if (site == release.path()) return failed(QStringLiteral("the site cannot be the release folder"));
    if (!QDir().mkpath(site)) return failed(QStringLiteral("cannot create %1").arg(site));

    const QStringList names = release_files(release, site);
    // The name may be typed with backslashes: bin\app.exe becomes bin/app.exe, the form
    // release_files gives. It must then match exactly, case included.
    const QString main = QDir::cleanPath(QString(main_name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!names.contains(main)) return failed(QStringLiteral("the main program %1 is not in the release").arg(main));

    std::vector<std::string> lines;
    for (const QString& name : names) {
        // Checked file by file, so archives of earlier names may already be in the site when this
        // fails; the list is still the old one then.
        if (!listable(name)) return failed(QStringLiteral("cannot list %1 (a comma, or not GBK)").arg(name));
        const QString source = release.filePath(name);
        // bin/app.exe is packed as bin/app.exe.rar under the site, and its entry inside the
        // archive is plain app.exe.
        const QString archive = site + QLatin1Char('/') + name + QStringLiteral(".rar");
        // The result is not looked at: if the folder is missing, packing into it fails just below.
        QDir().mkpath(QFileInfo(archive).path());
        if (!write_stored_rar(source, QFileInfo(name).fileName(), archive))
            return failed(QStringLiteral("cannot pack %1").arg(name));
        // Digest and size are those of the program file itself, not of its archive.
        const ListEntry entry{name.toStdString(), platform::md5_file_hex(source).toStdString(),
                              std::to_string(QFileInfo(source).size()), name == main};
        lines.push_back(write_entry(entry) + std::string(text::crlf));
    }

    std::string body;
    for (const std::string& line : lines) body += line;
    // listable has let through only names that survive this conversion, so no name in the list is
    // changed by it.
    const std::string gbk = text::utf8_to_gbk(body);
    // An old signature must not outlive the list it was made for.
    QFile::remove(site + QLatin1Char('/') + QString::fromUtf8(list_signature_name));
    if (!write_site_file(site + QStringLiteral("/uplist.txt"), gbk))
        return failed(QStringLiteral("cannot write the list in %1").arg(site));
    // Without a key the site is left unsigned, the old signature being gone already.
    if (!secret_key.empty()) {
        // The signature is over the same GBK bytes that went into the list file; signing the UTF-8
        // body would not match as soon as a name is not ASCII.
        const std::optional<std::string> signature = crypto::sign(secret_key, gbk);
        if (!signature) return failed(QStringLiteral("the key is not a secret signing key"));
        if (!write_site_file(site + QLatin1Char('/') + QString::fromUtf8(list_signature_name), *signature + "\n"))
            return failed(QStringLiteral("cannot write the signature in %1").arg(site));
    }
    return {true, {}, names};
}

}  // namespace orvex::updater
