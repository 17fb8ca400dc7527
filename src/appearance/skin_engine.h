// The skin engine: a library beside the program, loaded at run time only when
// its file is there. It exports seven C functions that all return an integer.
#pragma once

#include <QLibrary>
#include <QString>
#include <memory>

namespace orvex::appearance {

// The engine's file name in the run directory on this platform.
QString skin_engine_file_name();

class SkinEngine {
public:
    // The engine of that run directory, loaded on first use; nullptr when its
    // file is not there or does not export all seven functions. Only the run
    // directory is searched, never the library path.
    static SkinEngine* in(const QString& run_dir);

    // Attach results: 0 means attached.
    int attach_ext(const QString& skin_file, const QString& password, int hue, int saturation,
                   int brightness);
    int attach_ex(const QString& skin_file, const QString& password);
    int detach();
    int set_aero(int on);
    int adjust_aero(int alpha, int shadow_lightness, int shadow_sharpness, int shadow_size, int x,
                    int y, int red, int green, int blue);
    int set_menu_alpha(int alpha);
    int adjust_hsv(int hue, int saturation, int brightness);

private:
    explicit SkinEngine(const QString& path);
    bool load();

    // A QLibrary leaves its library loaded when destroyed, as the engine
    // needs: it keeps hooks inside the application.
    std::unique_ptr<QLibrary> library_;
    int (*attach_ext_)(const char*, const char*, int, int, int) = nullptr;
    int (*attach_ex_)(const char*, const char*) = nullptr;
    int (*detach_)() = nullptr;
    int (*set_aero_)(int) = nullptr;
    int (*adjust_aero_)(int, int, int, int, int, int, int, int, int) = nullptr;
    int (*set_menu_alpha_)(int) = nullptr;
    int (*adjust_hsv_)(int, int, int) = nullptr;
};

bool skin_engine_file_present(const QString& run_dir);

}  // namespace orvex::appearance
