// What a press may reach beyond its page: the dialogs, the desktop, the
// random numbers, the date and the program's folder.
#pragma once

#include <functional>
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
};

}  // namespace orvex::runtime
