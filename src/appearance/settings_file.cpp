#include "appearance/settings_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <limits>

#include "appearance/ini_file.h"
#include "text/text.h"

namespace orvex::appearance {

namespace {

constexpr std::string_view section = "skin";

// Each number of the look with its key; the order is the order of a save.
struct NumberKey {
    const char* key;
    int Look::*field;
};

constexpr NumberKey number_keys[] = {
    {"tone", &Look::tone},
    {"saturation", &Look::saturation},
    {"Brightness", &Look::brightness},
    {"menu", &Look::menu},
    {"AEROtm", &Look::aero_alpha},
    {"AEROsize", &Look::aero_size},
    {"AEROrd", &Look::aero_sharpness},
    {"AEROld", &Look::aero_lightness},
    {"AEROred", &Look::aero_red},
    {"AEROblue", &Look::aero_blue},
    {"AEROgreen", &Look::aero_green},
};

int to_int(std::int64_t n) {
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

IniText read_ini(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return IniText{};
    return IniText(text::gbk_to_utf8(file.readAll().toStdString()));
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString settings_path(const QString& run_dir) {
    return QDir(run_dir).filePath(settings_file_name);
}

Look read_look(const QString& path, const QString& default_skin_name) {
    const IniText ini = read_ini(path);
    Look look;
    look.skin_name = qs(ini.value(section, "skinname").value_or(default_skin_name.toStdString()));
    look.aero = qs(ini.value(section, "aero").value_or("0"));
    for (const auto& [key, field] : number_keys) {
        if (const auto v = ini.value(section, key)) look.*field = to_int(text::read_integer(*v));
    }
    return look;
}

bool write_look(const QString& path, const Look& look) {
    IniText ini = read_ini(path);
    ini.set(section, "skinname", look.skin_name.toStdString());
    ini.set(section, "Aero", look.aero_on() ? "1" : "0");
    for (const auto& [key, field] : number_keys) ini.set(section, key, std::to_string(look.*field));

    const std::string bytes = text::utf8_to_gbk(ini.text());
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full) shows here: a buffered one would
    // only fail inside commit(), which then still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace orvex::appearance
