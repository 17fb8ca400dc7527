#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "pages/printing_dialogs.h"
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
    QApplication app(argc, argv);
    orvex::shell::install_qt_translations(app);
    orvex::PrintingDialogs printed(std::cerr);
    orvex::platform::GuiDialogs boxes;
    orvex::Dialogs& dialogs = noninteractive() ? static_cast<orvex::Dialogs&>(printed) : boxes;
    orvex::shell::install_fatal_error_handler(dialogs);

    orvex::shell::MainWindow window(noninteractive() ? &dialogs : nullptr);
    boxes.set_owner(&window);
    window.remember_values();  // before start-up, whose page steps then see the kept values
    orvex::shell::SingleInstance instance(orvex::program_facts::window_caption());
    if (!orvex::shell::run_startup(window, instance, orvex::shell::bounded_http_read())) return 0;

    // Room for a title bar and borders, which are not known before the window shows.
    if (!window.kept_geometry()) window.fit_to(window.screen()->availableGeometry(), QSize(16, 48));
    window.select_page(0);
    window.show();
    // For start-up timing: quit as soon as the window is up.
    if (qEnvironmentVariableIntValue("ORVEX_EXIT_WHEN_SHOWN") == 1) QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
