#include "appearance/appearance.h"

#include "appearance/appearance_window.h"
#include "appearance/settings_file.h"
#include "appearance/skin_engine.h"
#include "appearance/skins.h"

namespace orvex::appearance {

namespace {

bool attached = false;

}  // namespace

bool skin_attached() { return attached; }

void detach_skin(const QString& run_dir) {
    SkinEngine* engine = SkinEngine::in(run_dir);
    if (!engine) return;
    attached = false;
    engine->detach();
}

bool skin_engine_present(const QString& run_dir) { return skin_engine_file_present(run_dir); }

void load_and_apply(QWidget* /*main_window*/, const QString& run_dir) {
    SkinEngine* engine = SkinEngine::in(run_dir);
    if (!engine) return;
    const QString settings = settings_path(run_dir);
    // Until a look is saved the user has chosen no skin: the plain look stays.
    const Look look = read_look(settings, settings_stored(settings) ? "china.she" : no_skin);
    const bool skin_file_exists = skin_exists(run_dir, look.skin_name);
    if (skin_file_exists) {
        attached = engine->attach_ext(skin_path(run_dir, look.skin_name), "", look.tone,
                                      look.saturation, look.brightness) == 0;
        if (attached) engine->set_menu_alpha(look.menu);
        if (look.aero_on())
            engine->adjust_aero(look.aero_alpha, look.aero_lightness, look.aero_sharpness,
                                look.aero_size, 0, 0, look.aero_red, look.aero_green,
                                look.aero_blue);
        else
            engine->set_aero(0);
    } else {
        // No stored skin: take off whatever a preview attached, so closing the
        // appearance window really returns to the stored look.
        attached = false;
        engine->detach();
        // The engine keeps the colours of a preview for the next skin put on
        // without colours (a skin chosen in the list): back to the stored ones.
        engine->adjust_hsv(look.tone, look.saturation, look.brightness);
    }
    if (AppearanceWindow* window = AppearanceWindow::current())
        window->sync(look, skin_file_exists, attached);
}

void open_window(QWidget* main_window, const QString& run_dir, runtime::Dialogs& dialogs) {
    if (!skin_engine_present(run_dir) || AppearanceWindow::current()) return;
    AppearanceWindow window(main_window, run_dir, dialogs);
    window.exec();
}

}  // namespace orvex::appearance
