/*
 * Passes the arguments after the program name to run_update_program and exits with its result.
 */
#include <QApplication>

#include "updater/update_program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return orvex::updater::run_update_program(arguments);
}
