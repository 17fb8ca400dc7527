// What a press may reach beyond its page: the dialogs, the desktop, the
// random numbers, the date and the program's folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/desktop.h"
#include "runtime/dialogs.h"
#include "runtime/random.h"

namespace orvex::runtime {

struct Date {
    int year = 1970, month = 1, day = 1;
};

struct Environment {
    Dialogs& dialogs;
    Desktop& desktop;
    Random& random;
    std::function<Date()> today;
    std::string run_directory;  // folder of the program file
    // Where presses keep what must outlive the program (the WireGuard keys):
    // the window names its folder once it keeps its values there; the
    // command line never does, and makes fresh keys at every run.
    std::optional<std::string> keep_folder = std::nullopt;
};

}  // namespace orvex::runtime
