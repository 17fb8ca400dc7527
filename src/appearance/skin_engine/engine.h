// The state of the skin engine inside the application: the attached skin, its
// colour shift, the menu transparency and the Aero effect. Every change is
// applied at once to the application's palette, style sheet and windows.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

#include "skin.h"

class QWidget;

namespace skin_engine {

// Results of the exported functions.
enum Result { ok = 0, unreadable = 1, not_a_skin = 2, no_application = 3 };

struct Aero {
    bool on = false;
    int transparency = 50;  // 0..255, 255 most see-through
    int shadow_lightness = 0;
    int shadow_sharpness = 0;
    int shadow_size = 0;    // 0 is no shadow
    QColor tint{0, 0, 0};   // black is no tint
};

class Engine {
public:
    static Engine& instance();

    int attach(const QString& skin_file, std::optional<Shift> shift);
    int detach();
    int set_aero(bool on);
    int adjust_aero(const Aero& aero);
    int set_menu_alpha(int alpha);
    int adjust_hsv(const Shift& shift);

    // Whether anything of the engine is in effect.
    bool active() const;
    // Gives a menu, window or button the current look (or its own back).
    void dress(QWidget* widget) const;

private:
    std::optional<Skin> skin_;
    Shift shift_;
    int menu_alpha_ = 0;
    Aero aero_;
    // Both belong to the application object and go with it.
    QPointer<QObject> watcher_;
    QPointer<QTimer> sheet_timer_;
    // The application's own look, put back on detach.
    std::optional<QPalette> own_palette_;
    QString own_style_sheet_;

    // The palette changes at once. A new style sheet repolishes every widget,
    // which is far too slow to follow a slider, so while colours are being
    // tuned it waits until they settle.
    void apply_colours(bool style_sheet_now);
    void apply_style_sheet();
    void dress_all() const;
    void watch();
};

}  // namespace skin_engine
