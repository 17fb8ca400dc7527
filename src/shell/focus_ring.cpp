#include "shell/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace orvex::shell {

namespace {

constexpr int ring_px = 2 * focus_band_px;

}  // namespace

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window) {
    setObjectName("focusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* now) {
    if (target_) target_->removeEventFilter(this);
    // Only widgets of this window with a parent to draw in; the ring itself
    // never takes the focus.
    target_ = now && now != window_ && now->window() == window_ && now->parentWidget() ? now : nullptr;
    if (!target_) {
        hide();
        return;
    }
    target_->installEventFilter(this);
    setParent(target_->parentWidget());
    place();
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    const QRect outer = target_->geometry().adjusted(-ring_px, -ring_px, ring_px, ring_px);
    setGeometry(outer);
    // Only the ring's pixels belong to it: what it surrounds stays visible
    // and takes the clicks.
    const QRect inside = rect().adjusted(ring_px, ring_px, -ring_px, -ring_px);
    setMask(QRegion(rect()).subtracted(QRegion(inside)));
    show();
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide: place(); break;
            case QEvent::ParentChange: follow(target_); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), focus_dark);
    p.fillRect(rect().adjusted(focus_band_px, focus_band_px, -focus_band_px, -focus_band_px), focus_bright);
}

}  // namespace orvex::shell
