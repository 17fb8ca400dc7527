// Builds an update site from a release folder: uplist.txt plus one archive
// "{name}.rar" per file, laid out as UPDATE reads them.
#pragma once

#include <QString>
#include <QStringList>

namespace orvex::updater {

struct SiteReport {
    bool ok = false;
    QString error;      // why not, when not ok
    QStringList names;  // the listed names, in list order
};

// main_name: the release file (relative, '/' or '\') that UPDATE closes
// before replacing files and starts afterwards.
SiteReport build_site(const QString& release_dir, const QString& site_dir, const QString& main_name);

}  // namespace orvex::updater
