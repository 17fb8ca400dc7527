#include "updater/update_window.h"

#include <QPushButton>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/qt_text.h"

namespace orvex::updater {

namespace {

QFrame* shape(QWidget* parent, const char* name, QRect place, const char* look) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setGeometry(place);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(frame->objectName(), QString::fromUtf8(look)));
    return frame;
}

QLabel* label(QWidget* parent, const char* name, QRect place, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(place);
    return l;
}

}  // namespace

UpdateWindow::UpdateWindow() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString());
    setGeometry(50, 50, 419, 227);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::LayeredWindow::magenta);
    setPalette(colours);

    // Bottom to top: the body, the tab behind the title, the title.
    QFrame* body = shape(this, "外形框_1", {8, 24, 400, 184},
                         "background: #eef3fa; border: 1px solid #5a7fb0; border-radius: 6px;");
    shape(this, "外形框3", {54, 25, 140, 14}, "background: #c9d9ef; border: none;");
    QFrame* title_box = shape(this, "外形框2", {51, 9, 140, 26},
                              "background: #5a7fb0; border: 1px solid #3d5f8e; border-radius: 4px;");
    QLabel* title = label(title_box, "标签_标题", {2, 2, 136, 22}, "正在检查更新...");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    QFrame* inner = shape(body, "外形框1", {8, 20, 384, 151}, "background: #f8fafd; border: 1px solid #a8bcd8;");
    label(inner, "标签_文件", {15, 9, 32, 24}, "文件:");
    file_label_ = label(inner, "标签_文件名", {49, 10, 312, 21}, "");
    label(inner, "标签_进度", {15, 27, 32, 24}, "进度:");
    auto* bar = new QFrame(inner);
    bar->setObjectName(QStringLiteral("图片框_进度条"));
    bar->setGeometry(52, 35, bar_width, 10);
    bar->setStyleSheet(QStringLiteral("background: white; border: 1px solid #7f9cc4;"));
    progress_fill_ = new QWidget(inner);
    progress_fill_->setObjectName(QStringLiteral("图片框_进度"));
    progress_fill_->setGeometry(52, 36, 1, 8);
    progress_fill_->setStyleSheet(QStringLiteral("background: #3f8f3f;"));
    progress_fill_->setAttribute(Qt::WA_StyledBackground);

    log_box_ = new QPlainTextEdit(inner);
    log_box_->setObjectName(QStringLiteral("编辑框_日记"));
    log_box_->setGeometry(8, 57, 368, 85);
    log_box_->setReadOnly(true);

    cancel_ = new QPushButton(QStringLiteral("取消"), body);
    cancel_->setObjectName(QStringLiteral("按钮_取消"));
    cancel_->setGeometry(330, 1, 62, 18);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setEnabled(false);
        if (on_cancel_) on_cancel_();
    });

    layered_.attach(this);
    layered_.set_color_key();
}

void UpdateWindow::append_log(const QString& text) {
    log_ += text;
    QTextCursor end(log_box_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(platform::to_widget_text(text));
    log_box_->setTextCursor(end);
    log_box_->ensureCursorVisible();
}

void UpdateWindow::set_file(const QString& text) { file_label_->setText(text); }

void UpdateWindow::set_progress(int entry_no, int entry_count) {
    if (entry_count <= 0) return;
    const double width = static_cast<double>(bar_width - 1) * entry_no / entry_count;
    progress_fill_->resize(static_cast<int>(width), progress_fill_->height());
}

void UpdateWindow::set_progress_full() { progress_fill_->resize(bar_width - 1, progress_fill_->height()); }

int UpdateWindow::progress_width() const { return progress_fill_->width(); }

void UpdateWindow::set_on_top(bool on_top) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on_top) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
    if (shown) show();
}

}  // namespace orvex::updater
