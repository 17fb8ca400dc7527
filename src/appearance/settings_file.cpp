/*
 * Translates between a Look and the INI text on disk. Reading goes through read_settings() with
 * its size limit, then from GBK to UTF-8, then into IniText. Saving reads the file again and
 * changes only the look's own keys, so other content is carried over. One table of keys and fields
 * drives the numbers in both directions, and each function reads the file afresh.
 */
#include "appearance/settings_file.h"

#include <QDir>
#include <limits>

#include "appearance/ini_file.h"
#include "platform/qt_text.h"
#include "platform/whole_file.h"
#include "text/text.h"

namespace orvex::appearance {

using platform::qs;

namespace {

constexpr std::string_view section = "skin";

// Each number of the look with its key; the order is the order of a save.
struct NumberKey {
    const char* key;
    int Look::*field;
};

// IniText ignores letter case in keys. The order matters only for keys not yet in the file, since
// existing ones are replaced where they stand.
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

// Limits instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give
// -1294967296.
int to_int(std::int64_t n) {
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

platform::FileRead read_settings(const QString& path) { return platform::read_regular_file(path, max_settings_bytes); }

// Decoding must come before parsing: the second byte of a GBK character can equal '[' or ']',
// which would confuse a search on the raw bytes.
IniText ini_of(const platform::FileRead& read) { return IniText(text::gbk_to_utf8(read.bytes.toStdString())); }

}  // namespace

QString settings_path(const QString& run_dir) {
    return QDir(run_dir).filePath(settings_file_name);
}

QString settings_problem(const QString& path) {
    const QString name = QString::fromUtf8(settings_file_name);
    switch (read_settings(path).problem) {
        case platform::ReadProblem::none:
        case platform::ReadProblem::missing: return {};
        case platform::ReadProblem::not_regular:
            return QStringLiteral("程序目录下的 %1 不是普通文件,外观设置未读取也不会保存。请删除它。").arg(name);
        case platform::ReadProblem::too_large:
            return QStringLiteral("程序目录下的 %1 大于 %2 KB,不是外观设置文件,未读取也不会保存。请删除它。")
                .arg(name)
                .arg(max_settings_bytes / 1024);
        case platform::ReadProblem::unreadable:
            return QStringLiteral("程序目录下的 %1 无法读取,外观设置未读取也不会保存。").arg(name);
    }
    return {};
}

bool settings_stored(const QString& path) { return read_settings(path).problem == platform::ReadProblem::none; }

Look read_look(const QString& path, const QString& default_skin_name) {
    const IniText ini = ini_of(read_settings(path));
    Look look;
    // The default applies only when the key is absent; "skinname=" with nothing after it gives an
    // empty name.
    look.skin_name = qs(ini.value(section, "skinname").value_or(default_skin_name.toStdString()));
    look.aero = qs(ini.value(section, "aero").value_or("0"));
    for (const auto& [key, field] : number_keys) {
        // An absent key leaves the field at its initial value in Look, for example 50 for
        // aero_alpha.
        if (const auto v = ini.value(section, key)) look.*field = to_int(text::read_integer(*v));
    }
    return look;
}

bool write_look(const QString& path, const Look& look) {
    const platform::FileRead old = read_settings(path);
    // A missing file is fine and starts from empty text. Any other problem stops the save, so a
    // file that could not be read is not replaced.
    if (old.problem != platform::ReadProblem::none && old.problem != platform::ReadProblem::missing) return false;
    IniText ini = ini_of(old);
    ini.set(section, "skinname", look.skin_name.toStdString());
    // Any stored text other than "0" counts as on and is written back as "1".
    ini.set(section, "Aero", look.aero_on() ? "1" : "0");
    for (const auto& [key, field] : number_keys) ini.set(section, key, std::to_string(look.*field));

    // Kept in a named variable because the view passed on the next line only points at its bytes.
    const std::string bytes = text::utf8_to_gbk(ini.text());
    return platform::write_whole_file(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace orvex::appearance
