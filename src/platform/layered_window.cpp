#include "platform/layered_window.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>

namespace orvex::platform {

bool LayeredWindow::attach(QWidget* window) {
    if (attached_ || !window) return false;
    window_ = window;
    window->installEventFilter(this);
    attached_ = true;
    return true;
}

bool LayeredWindow::set_color_key(const QColor& colour, bool use_given) {
    if (!attached_ || !window_) return false;
    key_ = use_given ? colour : magenta;
    keyed_ = true;
    refresh();
    return true;
}

void LayeredWindow::refresh() {
    // Rendering delivers the window's pending resize, which lands here again.
    if (!keyed_ || !window_ || window_->size().isEmpty() || refreshing_) return;
    refreshing_ = true;
    // Drawn at one image pixel per window unit, so the mask lines up
    // whatever the screen's scale.
    QImage look(window_->size(), QImage::Format_RGB32);
    window_->clearMask();
    window_->render(&look);
    // Read as a QBitmap, this marks everything but the key colour as shown.
    const QImage cut = look.createMaskFromColor(key_.rgb(), Qt::MaskInColor);
    window_->setMask(QBitmap::fromImage(cut));
    refreshing_ = false;
}

bool LayeredWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        refresh();
    return QObject::eventFilter(watched, event);
}

}  // namespace orvex::platform
