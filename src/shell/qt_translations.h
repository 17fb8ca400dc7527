// Qt's own texts (the buttons and labels of its file and message dialogs)
// in Chinese, as the rest of the window is.
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace orvex::shell {

inline constexpr const char* qt_translation_name = "qtbase_zh_CN";

// Loads Qt's Chinese translation, from the program folder first (the
// release archive carries it), else from where Qt keeps its translations.
// Null when neither has it: the dialogs then speak English.
QTranslator* install_qt_translations(QCoreApplication& app);

}  // namespace orvex::shell
