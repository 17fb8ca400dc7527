#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvex::shell {

QTranslator* install_qt_translations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString name = QString::fromLatin1(qt_translation_name);
    for (const QString& folder :
         {QCoreApplication::applicationDirPath(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) return translator;
    }
    delete translator;
    return nullptr;
}

}  // namespace orvex::shell
