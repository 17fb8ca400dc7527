/*
 * Loads the engine's library at run time and forwards calls to it through function pointers. in()
 * is the way to get an engine: it checks for the file, loads and binds the library once per path,
 * and afterwards returns the same object. An object is handed out only after all functions were
 * found, so the forwarding methods call their pointers unchecked.
 */
#include "appearance/skin_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <memory>

namespace orvex::appearance {

namespace {

// The pointer type comes from the member passed in, so the member's declaration must match the
// exported function; a difference in parameters would go unnoticed here.
template <typename F>
bool bind(QLibrary& library, const char* name, F& function) {
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

QByteArray bytes(const QString& s) { return s.toUtf8(); }

}  // namespace

QString skin_engine_file_name() {
#if defined(Q_OS_WIN)
    return QStringLiteral("SkinH_EL.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libSkinH_EL.dylib");
#else
    return QStringLiteral("libSkinH_EL.so");
#endif
}

bool skin_engine_file_present(const QString& run_dir) {
    return QFileInfo(QDir(run_dir).filePath(skin_engine_file_name())).isFile();
}

SkinEngine* SkinEngine::in(const QString& run_dir) {
    // Loaded once per file and kept for the life of the program.
    static std::map<QString, std::unique_ptr<SkinEngine>> loaded;
    // Checked on each call, so the result is nullptr once the file is gone, even if the engine was
    // loaded earlier.
    if (!skin_engine_file_present(run_dir)) return nullptr;
    const QString path = QFileInfo(QDir(run_dir).filePath(skin_engine_file_name())).absoluteFilePath();
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        // The constructor is private, so std::make_unique cannot reach it.
        std::unique_ptr<SkinEngine> engine(new SkinEngine(path));
        // A failed load is stored as a null entry, so later calls return nullptr without trying
        // again.
        if (!engine->load()) engine.reset();
        found = loaded.emplace(path, std::move(engine)).first;
    }
    // The map keeps ownership; callers must not delete the engine.
    return found->second.get();
}

SkinEngine::SkinEngine(const QString& path) : library_(std::make_unique<QLibrary>(path)) {}

// Stops at the first failure and leaves the remaining pointers null; in() then drops the object.
bool SkinEngine::load() {
    return library_->load() &&
           bind(*library_, "SkinH_AttachExt", attach_ext_) &&
           bind(*library_, "SkinH_AttachEx", attach_ex_) &&
           bind(*library_, "SkinH_Detach", detach_) &&
           bind(*library_, "SkinH_SetAero", set_aero_) &&
           bind(*library_, "SkinH_AdjustAero", adjust_aero_) &&
           bind(*library_, "SkinH_SetMenuAlpha", set_menu_alpha_) &&
           bind(*library_, "SkinH_AdjustHSV", adjust_hsv_);
}

int SkinEngine::attach_ext(const QString& skin_file, const QString& password, int hue,
                           int saturation, int brightness) {
    // The converted strings are temporaries that live until the call returns, so the pointers are
    // valid only during the call.
    return attach_ext_(bytes(skin_file).constData(), bytes(password).constData(), hue, saturation,
                       brightness);
}

int SkinEngine::attach_ex(const QString& skin_file, const QString& password) {
    return attach_ex_(bytes(skin_file).constData(), bytes(password).constData());
}

int SkinEngine::detach() { return detach_(); }

int SkinEngine::set_aero(int on) { return set_aero_(on); }

int SkinEngine::adjust_aero(int alpha, int shadow_lightness, int shadow_sharpness, int shadow_size,
                            int x, int y, int red, int green, int blue) {
    return adjust_aero_(alpha, shadow_lightness, shadow_sharpness, shadow_size, x, y, red, green,
                        blue);
}

int SkinEngine::set_menu_alpha(int alpha) { return set_menu_alpha_(alpha); }

int SkinEngine::adjust_hsv(int hue, int saturation, int brightness) {
    return adjust_hsv_(hue, saturation, brightness);
}

}  // namespace orvex::appearance
