// Text crossing between the program's std::string (UTF-8, CR LF line breaks,
// as scripts and messages are written) and Qt widgets, which hold LF.
// Header-only, so that every Qt-using part shares it without linking the
// platform library.
#pragma once

#include <QLatin1Char>
#include <QLatin1String>
#include <QString>

#include <string>

namespace orvex::platform {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// CR LF becomes LF, as text boxes and labels keep it.
inline QString to_widget_text(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}
inline QString to_widget_text(const std::string& text) { return to_widget_text(qs(text)); }

// LF becomes CR LF, as the program's texts keep it.
inline std::string from_widget_text(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

}  // namespace orvex::platform
