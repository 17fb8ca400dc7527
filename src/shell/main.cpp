#include <QApplication>
#include <QScreen>

#include "shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvex::shell::MainWindow window;
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return app.exec();
}
