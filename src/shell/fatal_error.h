// The last word of the program: any unrecoverable error shows one message
// box, owned by the main window when there is one, and ends the program.
#pragma once

#include <string>

#include "runtime/dialogs.h"

namespace orvex::shell {

std::string fatal_error_text(int error_number);

// Installs the handlers for uncaught exceptions and fatal signals; the box
// is shown through `dialogs` as an owned box.
void install_fatal_error_handler(runtime::Dialogs& dialogs);
[[noreturn]] void fatal_error(int error_number, const std::string& why);

}  // namespace orvex::shell
