#include "appearance/skins.h"

#include <QDir>
#include <QFileInfo>

namespace orvex::appearance {

QString skins_folder(const QString& run_dir) { return QDir(run_dir).filePath("skins"); }

QString skin_path(const QString& run_dir, const QString& name) {
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\'))
        return {};
    return QDir(skins_folder(run_dir)).filePath(name);
}

bool skin_exists(const QString& run_dir, const QString& name) {
    const QString path = skin_path(run_dir, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList skin_names(const QString& run_dir) {
    const QDir folder(skins_folder(run_dir));
    return folder.entryList({QString("*") + skin_extension}, QDir::Files,
                            QDir::Name | QDir::IgnoreCase);
}

}  // namespace orvex::appearance
