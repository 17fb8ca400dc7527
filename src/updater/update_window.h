// UPDATE's small borderless window: title, current file, progress bar and
// the log box. The log text is kept as written (CR LF) for the log file.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "platform/layered_window.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvex::updater {

class UpdateWindow : public QWidget {
public:
    static constexpr int bar_width = 311;

    UpdateWindow();

    void append_log(const QString& text);
    const QString& log_text() const { return log_; }
    void set_file(const QString& text);
    // After line entry_no of entry_count.
    void set_progress(int entry_no, int entry_count);
    void set_progress_full();
    int progress_width() const;
    void set_on_top(bool on_top);
    // What "取消" does; the button stops a run that is taking too long.
    void set_on_cancel(std::function<void()> cancel) { on_cancel_ = std::move(cancel); }

private:
    platform::LayeredWindow layered_;
    QString log_;
    QLabel* file_label_ = nullptr;
    QWidget* progress_fill_ = nullptr;
    QPlainTextEdit* log_box_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::function<void()> on_cancel_;
};

}  // namespace orvex::updater
