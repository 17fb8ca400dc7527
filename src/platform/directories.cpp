#include "platform/directories.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace orvex::platform {

QStringList make_directories(QString& name, const QString& program_directory) {
    const QChar separator = QDir::separator();
    name.replace(QLatin1Char('/'), separator).replace(QLatin1Char('\\'), separator);
    const qsizetype last = name.lastIndexOf(separator);
    QStringList created;
    if (last < 0) return created;
    QString path = program_directory;
    for (const QString& component : name.left(last).split(separator)) {
        path += separator + component;
        if (QDir().mkdir(path)) created << path;
    }
    return created;
}

void remove_empty_directories(const QStringList& directories) {
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) QDir().rmdir(*it);
}

bool passes_through_link(const QString& name, const QString& program_directory) {
    QString path = program_directory;
    for (const QString& component : QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + component;
        if (QFileInfo(path).isSymLink()) return true;
    }
    return false;
}

QString directory_of(const QString& name, const QString& program_directory) {
    QString native = name;
    native.replace(QLatin1Char('/'), QDir::separator()).replace(QLatin1Char('\\'), QDir::separator());
    const qsizetype last = native.lastIndexOf(QDir::separator());
    if (last < 0) return program_directory;
    return program_directory + QDir::separator() + native.left(last);
}

bool writable_directory(const QString& directory) {
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".write-check-XXXXXX")));
    return probe.open();  // removed again with probe
}

}  // namespace orvex::platform
