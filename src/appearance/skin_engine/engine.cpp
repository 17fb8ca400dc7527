#include "engine.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace skin_engine {

namespace {

const char* const shadow_name = "skinEngineShadow";
constexpr int settle_ms = 300;

// Hands every widget that is about to appear to the engine.
class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if ((event->type() == QEvent::Polish || event->type() == QEvent::Show) &&
            object->isWidgetType() && Engine::instance().active())
            Engine::instance().dress(static_cast<QWidget*>(object));
        return false;
    }
};

double menu_opacity(int alpha) { return alpha <= 0 || alpha >= 255 ? 1.0 : alpha / 255.0; }

// Never below half opaque: a window the user cannot see is a lost window.
double window_opacity(const Aero& aero) {
    if (!aero.on) return 1.0;
    return 1.0 - std::clamp(aero.transparency, 0, 255) / 255.0 * 0.5;
}

bool is_main_or_dialog(const QWidget* w) {
    return w->isWindow() && (qobject_cast<const QMainWindow*>(w) || qobject_cast<const QDialog*>(w));
}

void set_shadow(QWidget* button, const Aero& aero) {
    auto* current = qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect());
    const bool ours = current && current->objectName() == shadow_name;
    if (!aero.on || aero.shadow_size <= 0) {
        if (ours) button->setGraphicsEffect(nullptr);
        return;
    }
    if (button->graphicsEffect() && !ours) return;  // someone else's effect stays
    if (!current) {
        current = new QGraphicsDropShadowEffect(button);
        current->setObjectName(shadow_name);
        button->setGraphicsEffect(current);
    }
    const int size = std::clamp(aero.shadow_size, 0, 18);
    // Sharper shadows blur less.
    current->setBlurRadius(size * (1.0 + (255 - std::clamp(aero.shadow_sharpness, 0, 255)) / 64.0));
    current->setOffset(size / 3.0, size / 3.0);
    const int grey = std::clamp(aero.shadow_lightness, 0, 255);
    current->setColor(QColor(grey, grey, grey, 200));
}

QColor tinted(const QColor& c, const Aero& aero) {
    if (!aero.on || aero.tint == QColor(0, 0, 0)) return c;
    const auto mix = [](int a, int b) { return (a * 2 + b) / 3; };
    return QColor(mix(c.red(), aero.tint.red()), mix(c.green(), aero.tint.green()),
                  mix(c.blue(), aero.tint.blue()), c.alpha());
}

}  // namespace

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

bool Engine::active() const { return skin_ || menu_alpha_ != 0 || aero_.on; }

void Engine::watch() {
    if (watcher_) return;
    watcher_ = new Watcher(qApp);
    qApp->installEventFilter(watcher_);
}

void Engine::apply_colours(bool style_sheet_now) {
    if (!own_palette_) {
        own_palette_ = QApplication::palette();
        own_style_sheet_ = qApp->styleSheet();
    }
    QPalette palette = *own_palette_;
    if (skin_) {
        palette = skin_->palette(*own_palette_, shift_);
        for (auto role : {QPalette::Window, QPalette::Button})
            palette.setColor(role, tinted(palette.color(role), aero_));
    }
    QApplication::setPalette(palette);
    if (style_sheet_now) {
        apply_style_sheet();
        return;
    }
    if (!sheet_timer_) {
        sheet_timer_ = new QTimer(qApp);
        sheet_timer_->setSingleShot(true);
        sheet_timer_->setInterval(settle_ms);
        QObject::connect(sheet_timer_, &QTimer::timeout, [this] { apply_style_sheet(); });
    }
    sheet_timer_->start();
}

void Engine::apply_style_sheet() {
    if (sheet_timer_) sheet_timer_->stop();
    const QString sheet = skin_ ? skin_->style_sheet(shift_) : own_style_sheet_;
    if (qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
}

void Engine::dress(QWidget* widget) const {
    if (qobject_cast<QMenu*>(widget)) widget->setWindowOpacity(menu_opacity(menu_alpha_));
    else if (is_main_or_dialog(widget)) widget->setWindowOpacity(window_opacity(aero_));
    else if (qobject_cast<QPushButton*>(widget)) set_shadow(widget, aero_);
}

void Engine::dress_all() const {
    for (QWidget* w : QApplication::allWidgets()) dress(w);
}

int Engine::attach(const QString& skin_file, std::optional<Shift> shift) {
    if (!qApp) return no_application;
    QFile file(skin_file);
    if (!file.open(QIODevice::ReadOnly)) return unreadable;
    auto skin = Skin::parse(QString::fromUtf8(file.readAll()));
    if (!skin) return not_a_skin;
    watch();
    skin_ = std::move(skin);
    if (shift) shift_ = *shift;
    apply_colours(true);
    dress_all();
    return ok;
}

int Engine::detach() {
    if (!qApp) return no_application;
    const bool was_active = active();
    skin_.reset();
    menu_alpha_ = 0;
    aero_.on = false;
    if (was_active) {
        apply_colours(true);
        dress_all();
    }
    return ok;
}

int Engine::set_aero(bool on) {
    if (!qApp) return no_application;
    watch();
    aero_.on = on;
    apply_colours(false);
    dress_all();
    return ok;
}

int Engine::adjust_aero(const Aero& aero) {
    if (!qApp) return no_application;
    watch();
    aero_ = aero;
    aero_.on = true;
    apply_colours(false);
    dress_all();
    return ok;
}

int Engine::set_menu_alpha(int alpha) {
    if (!qApp) return no_application;
    watch();
    menu_alpha_ = alpha;
    dress_all();
    return ok;
}

int Engine::adjust_hsv(const Shift& shift) {
    if (!qApp) return no_application;
    shift_ = shift;
    if (skin_) apply_colours(false);
    return ok;
}

}  // namespace skin_engine
