#include "shell/text_fill.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "platform/qt_text.h"
#include "shell/page_view.h"

namespace orvex::shell {

namespace {

// Up to this many lines go in at once (a few milliseconds); a longer text
// shows its last lines at once and gets the rest in pieces.
constexpr std::size_t lines_at_once = 2000;
constexpr std::size_t lines_first_shown = 1000;
constexpr std::size_t lines_per_piece = 1000;
// Pieces go in until this much time has passed, then events get their turn.
constexpr qint64 slice_ms = 10;

}  // namespace

int block_count(const std::string& text) {
    // Counting line feeds alone is what runs fast over megabytes; a CR is
    // looked at only where there is one.
    auto count = 1 + std::count(text.begin(), text.end(), '\n');
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n') ++count;
    return static_cast<int>(count);
}

std::size_t last_lines_start(const std::string& text, std::size_t end, std::size_t count) {
    std::size_t at = end;
    if (at > 0 && text[at - 1] == '\n') --at;  // the last line's own break
    for (std::size_t found = 0; at > 0;) {
        const std::size_t feed = text.rfind('\n', at - 1);
        if (feed == std::string::npos) return 0;
        if (++found == count) return feed + 1;
        at = feed;
    }
    return 0;
}

TextFill::TextFill(QPlainTextEdit* box) : QObject(box), box_(box), timer_(new QTimer(this)) {
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &TextFill::step);
}

void TextFill::write(std::shared_ptr<const std::string> written) {
    if (busy()) finish();
    const std::string& text = *written;
    lines_ = block_count(text);
    const std::size_t shown = static_cast<std::size_t>(lines_) > lines_at_once
                                  ? last_lines_start(text, text.size(), lines_first_shown)
                                  : 0;
    if (shown > 0) {
        text_ = std::move(written);
        left_ = shown;
        was_read_only_ = box_->isReadOnly();
        box_->setReadOnly(true);  // an edit now would be lost among the pieces
        // Pieces put in front must not become steps the user can undo.
        box_->document()->setUndoRedoEnabled(false);
    }
    box_->setPlainText(platform::widget_text_from(std::string_view(text).substr(shown)));
    box_->moveCursor(QTextCursor::End);  // appended text shows at the caret
    if (busy()) timer_->start();
    emit changed();
}

void TextFill::step() {
    QElapsedTimer clock;
    clock.start();
    QTextDocument* document = box_->document();
    QScrollBar* bar = box_->verticalScrollBar();
    while (busy() && clock.elapsed() < slice_ms) {
        const std::size_t from = last_lines_start(*text_, left_, lines_per_piece);
        const int blocks = document->blockCount();
        const int top = bar->value();
        QTextCursor(document).insertText(platform::widget_text_from(std::string_view(*text_).substr(from, left_ - from)));
        // The lines in view stay in view.
        bar->setValue(top + document->blockCount() - blocks);
        left_ = from;
    }
    if (!busy()) finish();
}

void TextFill::finish() {
    // Also when cut short by a new text: that replaces the whole box anyway.
    timer_->stop();
    left_ = 0;
    text_.reset();
    box_->document()->setUndoRedoEnabled(true);
    box_->setReadOnly(was_read_only_);
    emit changed();
}

}  // namespace orvex::shell
