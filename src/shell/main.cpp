#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "runtime/huge_heap.h"
#include "runtime/printing_dialogs.h"
#include "program_facts.h"
#include "shell/fatal_error.h"
#include "platform/gui_dialogs.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/startup.h"
#include "shell/qt_translations.h"

namespace {

// ORVEX_NONINTERACTIVE=1 writes message boxes to stderr and answers them
// with their default button, for scripted starts without anyone watching.
bool noninteractive() { return qEnvironmentVariableIntValue("ORVEX_NONINTERACTIVE") == 1; }

}  // namespace

int main(int argc, char** argv) {
    // Before Qt starts its threads: a press of 100,000 lines then fills its
    // box in huge pages.
    orvex::runtime::keep_heap_in_huge_pages(orvex::runtime::window_heap_reserve, orvex::runtime::largest_heap_block);
    QApplication app(argc, argv);
    orvex::shell::install_qt_translations(app);
    orvex::runtime::PrintingDialogs printed(std::cerr);
    orvex::platform::GuiDialogs boxes;
    orvex::Dialogs& dialogs = noninteractive() ? static_cast<orvex::Dialogs&>(printed) : boxes;
    orvex::shell::install_fatal_error_handler(dialogs);

    orvex::shell::MainWindow window(noninteractive() ? &dialogs : nullptr);
    boxes.set_owner(&window);
    window.remember_values();  // before start-up, whose page steps then see the kept values
    orvex::shell::SingleInstance instance(orvex::program_facts::window_caption(), window.environment().run_directory);
    if (!orvex::shell::run_startup(window, instance)) return 0;

    // Room for a title bar and borders, which are not known before the window shows.
    if (!window.kept_geometry()) window.fit_to(window.screen()->availableGeometry(), QSize(16, 48));
    window.select_page(0);
    window.show();
    // For scripted starts: ORVEX_EXIT_WHEN_SHOWN=1 ends once the window is up
    // and the server has answered (or the wait for it is over); 2 ends as soon
    // as the window is up, for start-up timing.
    const int exit_when_shown = qEnvironmentVariableIntValue("ORVEX_EXIT_WHEN_SHOWN");
    // The server is asked once the window is up: a newer version still ends the program.
    orvex::shell::check_server(window, [&app, exit_when_shown](orvex::shell::ServerOutcome outcome) {
        if (outcome == orvex::shell::ServerOutcome::handed_over || exit_when_shown == 1) app.quit();
    });
    if (exit_when_shown == 2) QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
