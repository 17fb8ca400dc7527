// Text crossing between the program's std::string (UTF-8, CR LF line breaks,
// as scripts and messages are written) and Qt widgets, which hold LF.
// Header-only, so that every Qt-using part shares it without linking the
// platform library.
#pragma once

#include <QLatin1Char>
#include <QLatin1String>
#include <QString>

#include <string>
#include <string_view>

namespace orvex::platform {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// CR LF becomes LF, as text boxes and labels keep it. One pass in place
// from the first CR: long scripts go through here.
inline QString to_widget_text(QString text) {
    qsizetype read = text.indexOf(QLatin1Char('\r'));
    if (read < 0) return text;
    QChar* chars = text.data();
    const qsizetype size = text.size();
    qsizetype write = read;
    for (; read < size; ++read)
        if (chars[read] != u'\r' || read + 1 == size || chars[read + 1] != u'\n') chars[write++] = chars[read];
    text.truncate(write);
    return text;
}
// The same for UTF-8 bytes, without a copy of them first.
inline QString widget_text_from(std::string_view utf8) {
    return to_widget_text(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
inline QString to_widget_text(const std::string& text) { return widget_text_from(text); }

// LF becomes CR LF, as the program's texts keep it.
inline std::string from_widget_text(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

}  // namespace orvex::platform
