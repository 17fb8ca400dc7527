#include "skin.h"

#include <QMetaEnum>
#include <QStringList>
#include <algorithm>

namespace skin_engine {

namespace {

int clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

std::optional<QPalette::ColorRole> role_of(const QString& name) {
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    bool ok = false;
    const int value = roles.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok || value >= QPalette::NColorRoles) return std::nullopt;
    return static_cast<QPalette::ColorRole>(value);
}

QString without_comment(const QString& line) {
    const int at = line.indexOf(';');
    return (at < 0 ? line : line.left(at)).trimmed();
}

QColor mixed(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

QColor shifted(const QColor& colour, const Shift& shift) {
    // Whole-number HSV does not always lead back to the same RGB.
    if (shift.hue == 0 && shift.saturation == 0 && shift.brightness == 0) return colour;
    int h, s, v, a;
    colour.getHsv(&h, &s, &v, &a);
    if (h >= 0) {  // greys have no hue and stay grey
        h = (h + clamp(shift.hue, 0, 180) * 2) % 360;
        s += (255 - s) * clamp(shift.saturation, 0, 100) / 100;
    }
    v += (255 - v) * clamp(shift.brightness, 0, 100) * 6 / 1000;
    return QColor::fromHsv(h, s, v, a).toRgb();
}

std::optional<Skin> Skin::parse(const QString& text) {
    Skin skin;
    enum class Part { none, palette, style } part = Part::none;
    QStringList style_lines;
    bool any = false;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (part != Part::style) {
            const QString bare = without_comment(line);
            if (bare.compare("[palette]", Qt::CaseInsensitive) == 0) {
                part = Part::palette;
                any = true;
                continue;
            }
            if (bare.compare("[style]", Qt::CaseInsensitive) == 0) {
                part = Part::style;
                any = true;
                continue;
            }
            if (part == Part::palette && bare.contains('=')) {
                const QString name = bare.section('=', 0, 0).trimmed();
                const QColor colour(bare.section('=', 1).trimmed());
                if (!name.isEmpty() && colour.isValid()) skin.colours_.emplace_back(name, colour);
            }
            continue;
        }
        style_lines << line;  // the style sheet is taken as written
    }
    if (!any) return std::nullopt;
    skin.style_ = style_lines.join('\n');
    // Longest names first, so $Window does not eat the start of $WindowText.
    std::stable_sort(skin.colours_.begin(), skin.colours_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return skin;
}

QPalette Skin::palette(const QPalette& base, const Shift& shift) const {
    // The shades a style draws bevels with follow the skin's button and window.
    QPalette p(shifted(colour("Button").value_or(base.color(QPalette::Button)), shift),
               shifted(colour("Window").value_or(base.color(QPalette::Window)), shift));
    for (const auto& [name, colour] : colours_) {
        if (const auto role = role_of(name)) p.setColor(*role, shifted(colour, shift));
    }
    // Disabled text fades into its background, so disabled controls still look disabled.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> text_on[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto& [text, background] : text_on)
        p.setColor(QPalette::Disabled, text, mixed(p.color(QPalette::Active, text), p.color(QPalette::Active, background)));
    return p;
}

std::optional<QColor> Skin::colour(const QString& name) const {
    for (const auto& [n, c] : colours_)
        if (n == name) return c;
    return std::nullopt;
}

QString Skin::style_sheet(const Shift& shift) const {
    QString sheet = style_;
    for (const auto& [name, colour] : colours_)
        sheet.replace('$' + name, shifted(colour, shift).name(QColor::HexRgb));
    return sheet;
}

}  // namespace skin_engine
