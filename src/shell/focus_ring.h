// The ring around the widget that has the keyboard focus. Qt's own focus
// marks are a one-pixel colour change that style sheets (the skins) hide,
// so the window draws its own: two bands of two pixels, one dark and one
// bright, so that one of them stands out on any background a skin paints.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace orvex::shell {

inline constexpr int focus_band_px = 2;
inline const QColor focus_dark{26, 26, 26};
inline const QColor focus_bright{255, 208, 0};

class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Follows the keyboard focus among the widgets of `window`.
    explicit FocusRing(QWidget* window);

    // The widget the ring is around, or nullptr while it is hidden.
    QWidget* target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPointer<QWidget> target_;

    void follow(QWidget* now);
    void place();
};

}  // namespace orvex::shell
