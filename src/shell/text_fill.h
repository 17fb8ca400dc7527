// Writes a long text into a plain text box a slice at a time: the end of the
// text shows at once, the lines before it go in front of it while the window
// stays live. Laying out a document of a hundred thousand lines in one go
// would freeze the window for a good part of a second.
#pragma once

#include <QObject>
#include <memory>
#include <string>

class QPlainTextEdit;
class QTimer;

namespace orvex::shell {

class TextFill : public QObject {
    Q_OBJECT
public:
    explicit TextFill(QPlainTextEdit* box);

    // Replaces the box's text (CR LF lines; the box keeps LF) and leaves the
    // caret at its end. A short text goes in at once; a longer one is
    // finished from the event loop, with the box read-only until then. The
    // text is shared, not copied: a long script is already held elsewhere.
    void write(std::shared_ptr<const std::string> text);

    // Whether lines of the last text are still to go in.
    bool busy() const { return left_ > 0; }
    // Lines of the last text written, whole or not.
    int lines() const { return lines_; }

signals:
    // A text was written, or the last one is now all in: what counts lines
    // of the box should look again.
    void changed();

private:
    QPlainTextEdit* box_;
    QTimer* timer_;
    std::shared_ptr<const std::string> text_;  // the text being written
    std::size_t left_ = 0;  // text_[0, left_) is not in the box yet
    int lines_ = 1;
    bool was_read_only_ = false;

    void step();
    void finish();
};

// The text box's line count for this text: one more than its line breaks
// (LF, CR LF, or a CR alone).
int block_count(const std::string& text);

// Where the last `count` lines of text[0, end) begin: 0 when it has no more
// than that; `end` is the text's end or just past a line feed.
std::size_t last_lines_start(const std::string& text, std::size_t end, std::size_t count);

}  // namespace orvex::shell
