// Colour-keyed window: the pixels of one colour (magenta unless told
// otherwise) are cut out of the window, so only its shapes, texts and boxes
// are seen and clicks there fall through to what lies beneath.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace orvex::platform {

class LayeredWindow : public QObject {
public:
    static constexpr QColor magenta{255, 0, 255};

    // False when already attached (or given no window).
    bool attach(QWidget* window);
    // Only once attached: pixels of colour (use_given) or of magenta
    // become fully transparent, the rest stays fully opaque.
    bool set_color_key(const QColor& colour = {}, bool use_given = false);

    bool attached() const { return attached_; }
    // Cuts the key colour out of the window as it looks now; done by itself
    // when the window is shown or resized.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool attached_ = false;
    bool keyed_ = false;
    bool refreshing_ = false;
    QColor key_ = magenta;
};

}  // namespace orvex::platform
