// What the updater tests share beyond the common test support: fake main
// programs and process names of their own.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include "support/files.h"
#include "support/loopback_server.h"

namespace orvex::test {

// A process name no other test (or program) uses, within the 15 bytes the
// kernel keeps of a name.
inline QString unique_program_name() {
    return QStringLiteral("Ovx%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// A main program that notes each start in started.txt beside itself.
inline QByteArray main_program_script(const char* version) {
    return QByteArray("#!/bin/sh\necho ") + version + " >> \"$(dirname \"$0\")/started.txt\"\n";
}

// A main program that keeps running until told to end.
inline QByteArray running_program_script() {
    return "#!/bin/sh\ntrap 'exit 0' TERM\nwhile :; do sleep 0.1; done\n";
}

}  // namespace orvex::test
