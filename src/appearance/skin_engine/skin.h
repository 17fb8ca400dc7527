// A skin file (".she"): named colours, most of them palette roles, and a
// style sheet that refers to them as $Name. A hue, saturation and brightness
// shift recolours both at once.
//
//   ; comment
//   [palette]
//   Window = #9e1b1b
//   Accent = #d4a017        ; not a palette role: only for the style sheet
//   [style]
//   QMenuBar { background: $Window; color: $WindowText; }
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace skin_engine {

struct Shift {
    int hue = 0;         // 0..180, in steps of two degrees round the colour wheel
    int saturation = 0;  // 0..100, percent of the way to full colour
    int brightness = 0;  // 0..100, percent of the way to white (at most 60 %)
};

QColor shifted(const QColor& colour, const Shift& shift);

class Skin {
public:
    // Nothing when the text has neither a palette nor a style sheet.
    static std::optional<Skin> parse(const QString& text);

    // The base palette with the skin's roles set, after the shift.
    QPalette palette(const QPalette& base, const Shift& shift) const;
    // The style sheet with every $Name replaced by its shifted colour.
    QString style_sheet(const Shift& shift) const;

private:
    std::vector<std::pair<QString, QColor>> colours_;

    std::optional<QColor> colour(const QString& name) const;
    QString style_;
};

}  // namespace skin_engine
