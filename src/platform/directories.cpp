#include "platform/directories.h"

#include <QDir>
#include <QTemporaryFile>

namespace orvex::platform {

void make_directories(QString& name, const QString& program_directory) {
    const QChar separator = QDir::separator();
    name.replace(QLatin1Char('/'), separator).replace(QLatin1Char('\\'), separator);
    const qsizetype last = name.lastIndexOf(separator);
    if (last < 0) return;
    QString path = program_directory;
    for (const QString& component : name.left(last).split(separator)) {
        path += separator + component;
        QDir().mkdir(path);
    }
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
