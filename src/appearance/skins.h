// The skins folder of the run directory and the skin files in it.
#pragma once

#include <QString>
#include <QStringList>

namespace orvex::appearance {

inline constexpr const char* skin_extension = ".she";

QString skins_folder(const QString& run_dir);

// Path of the named skin file; empty when the name is not a plain file name
// (a stored name must not lead outside the skins folder).
QString skin_path(const QString& run_dir, const QString& name);

// True when the name is a plain file name of a file in the skins folder.
bool skin_exists(const QString& run_dir, const QString& name);

// Names (without folder) of the skin files, by name.
QStringList skin_names(const QString& run_dir);

}  // namespace orvex::appearance
