// The seven functions the program looks up by name. Texts are UTF-8.
#include <QColor>
#include <QString>
#include <QtGlobal>
#include <algorithm>

#include "engine.h"

using skin_engine::Engine;

namespace {

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

}  // namespace

// The password of a skin file is not used: our skins are plain text.
extern "C" Q_DECL_EXPORT int SkinH_AttachExt(const char* skin_file, const char* /*password*/,
                                             int hue, int saturation, int brightness) {
    return Engine::instance().attach(text(skin_file), skin_engine::Shift{hue, saturation, brightness});
}

extern "C" Q_DECL_EXPORT int SkinH_AttachEx(const char* skin_file, const char* /*password*/) {
    return Engine::instance().attach(text(skin_file), std::nullopt);
}

extern "C" Q_DECL_EXPORT int SkinH_Detach() { return Engine::instance().detach(); }

extern "C" Q_DECL_EXPORT int SkinH_SetAero(int on) { return Engine::instance().set_aero(on != 0); }

// The two arguments after the shadow size are reserved and ignored.
extern "C" Q_DECL_EXPORT int SkinH_AdjustAero(int transparency, int shadow_lightness,
                                              int shadow_sharpness, int shadow_size, int /*x*/,
                                              int /*y*/, int red, int green, int blue) {
    skin_engine::Aero aero;
    aero.transparency = transparency;
    aero.shadow_lightness = shadow_lightness;
    aero.shadow_sharpness = shadow_sharpness;
    aero.shadow_size = shadow_size;
    aero.tint = QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    return Engine::instance().adjust_aero(aero);
}

extern "C" Q_DECL_EXPORT int SkinH_SetMenuAlpha(int alpha) {
    return Engine::instance().set_menu_alpha(alpha);
}

extern "C" Q_DECL_EXPORT int SkinH_AdjustHSV(int hue, int saturation, int brightness) {
    return Engine::instance().adjust_hsv(skin_engine::Shift{hue, saturation, brightness});
}
