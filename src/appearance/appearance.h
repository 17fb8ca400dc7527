// The look of the program: the stored settings, the skin engine beside the
// program and the appearance window. Without the engine's file nothing here
// has any effect.
#pragma once

#include <QString>

class QWidget;

namespace orvex::runtime {
class Dialogs;
}

namespace orvex::appearance {

// Reads "settings.dll" in the run directory and hands it to the skin engine;
// brings an open appearance window in line with it.
void load_and_apply(QWidget* main_window, const QString& run_dir);

// The modal appearance window, centred over the main window; returns when it
// is closed. Does nothing when the engine is missing or the window is open.
void open_window(QWidget* main_window, const QString& run_dir, runtime::Dialogs& dialogs);

bool skin_engine_present(const QString& run_dir);

// Whether the last load attached the stored skin.
bool skin_attached();

// Takes the skin off (when the engine is there) and clears the attached flag.
void detach_skin(const QString& run_dir);

}  // namespace orvex::appearance
