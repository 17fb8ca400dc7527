#include "updater/site_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "platform/digest.h"
#include "text/text.h"
#include "updater/rar_writer.h"
#include "updater/update_list.h"
#include "updater/update_run.h"

namespace orvex::updater {

namespace {

SiteReport failed(const QString& why) { return {false, why, {}}; }

// What UPDATE leaves in a program folder is no part of a release.
bool left_by_updater(const QString& name) {
    return name == QString::fromUtf8(log_file_name) ||
           name.startsWith(QString::fromUtf8(staging_folder) + QLatin1Char('/'));
}

// Every regular file under release, relative with '/', sorted.
QStringList release_files(const QDir& release, const QString& skip_dir) {
    QStringList names;
    QDirIterator it(release.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skip_dir.isEmpty() && path.startsWith(skip_dir + QLatin1Char('/'))) continue;
        const QString name = release.relativeFilePath(path);
        if (!left_by_updater(name)) names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A name must survive the trip through a GBK, comma-separated list.
bool listable(const QString& name) {
    const std::string utf8 = name.toStdString();
    return !name.contains(QLatin1Char(',')) && text::gbk_to_utf8(text::utf8_to_gbk(utf8)) == utf8;
}

}  // namespace

SiteReport build_site(const QString& release_dir, const QString& site_dir, const QString& main_name) {
    const QDir release(QDir::cleanPath(QDir(release_dir).absolutePath()));
    const QString site = QDir::cleanPath(QDir(site_dir).absolutePath());
    if (!release.exists()) return failed(QStringLiteral("no release folder %1").arg(release.path()));
    if (site == release.path()) return failed(QStringLiteral("the site cannot be the release folder"));
    if (!QDir().mkpath(site)) return failed(QStringLiteral("cannot create %1").arg(site));

    const QStringList names = release_files(release, site);
    const QString main = QDir::cleanPath(QString(main_name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!names.contains(main)) return failed(QStringLiteral("the main program %1 is not in the release").arg(main));

    std::vector<std::string> lines;
    for (const QString& name : names) {
        if (!listable(name)) return failed(QStringLiteral("cannot list %1 (a comma, or not GBK)").arg(name));
        const QString source = release.filePath(name);
        const QString archive = site + QLatin1Char('/') + name + QStringLiteral(".rar");
        QDir().mkpath(QFileInfo(archive).path());
        if (!write_stored_rar(source, QFileInfo(name).fileName(), archive))
            return failed(QStringLiteral("cannot pack %1").arg(name));
        const ListEntry entry{name.toStdString(), platform::md5_file_hex(source).toStdString(),
                              std::to_string(QFileInfo(source).size()), name == main};
        lines.push_back(write_entry(entry) + std::string(text::crlf));
    }

    QSaveFile list(site + QStringLiteral("/uplist.txt"));
    std::string body;
    for (const std::string& line : lines) body += line;
    if (!list.open(QIODevice::WriteOnly) || list.write(QByteArray::fromStdString(text::utf8_to_gbk(body))) < 0 ||
        !list.commit())
        return failed(QStringLiteral("cannot write the list in %1").arg(site));
    return {true, {}, names};
}

}  // namespace orvex::updater
