// The look the user chose, kept in "settings.dll" in the run directory:
// INI text in GBK, one section "skin".
#pragma once

#include <QString>

namespace orvex::appearance {

inline constexpr const char* settings_file_name = "settings.dll";
inline constexpr const char* no_skin = "Null";

struct Look {
    QString skin_name;   // file name in the skins folder, or "Null"
    QString aero = "0";  // "0" is off, any other text is on
    int tone = 0;
    int saturation = 0;
    int brightness = 0;
    int menu = 0;
    int aero_alpha = 50;
    int aero_size = 0;
    int aero_sharpness = 0;
    int aero_lightness = 0;
    int aero_red = 0;
    int aero_green = 0;
    int aero_blue = 0;

    bool aero_on() const { return aero != "0"; }
    bool operator==(const Look&) const = default;
};

QString settings_path(const QString& run_dir);

// Settings are a few hundred bytes; anything larger is no settings file.
inline constexpr qint64 max_settings_bytes = 64 * 1024;

// Why the file at path cannot be read as settings (not a regular file, too
// large, unreadable), as a message for the user; empty when it can be read
// or is missing. Such a file is then read as missing and never written.
QString settings_problem(const QString& path);

// True when the file is there and readable as settings: the user has saved a
// look before. Until then no skin is put on.
bool settings_stored(const QString& path);

// Missing file or key gives the default; the default skin name differs between
// applying ("china.she" once settings are stored, else "Null") and opening the
// appearance window ("Null").
Look read_look(const QString& path, const QString& default_skin_name);

// Replaces the file as a whole (write a new file, then rename it over the old
// one), so a failed save leaves the previous file untouched.
bool write_look(const QString& path, const Look& look);

}  // namespace orvex::appearance
