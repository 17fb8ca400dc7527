// The output box with scripts of many lines: the end shows at once, the rest
// goes in while the window stays live, and copy and save give back exactly
// the script written, CR LF and all.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "pages/registry.h"
#include "shell/page_view.h"
#include "shell/text_fill.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using namespace orvex;

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each line ends in CR LF, the last one too, so a script of n lines makes n + 1 blocks in the box,
// the last one empty. script_of(2, "a") names a0 and a1 and makes three blocks.
std::string script_of(int lines, const char* tag) {
    std::string s;
    for (int i = 0; i < lines; ++i)
        s += "/ppp secret add name=\"" + std::string(tag) + std::to_string(i) + "\" service=pppoe\r\n";
    return s;
}

// The box's plain text has bare LF between its lines, so an expected script is brought to that
// form before it is compared. Only whole CR LF pairs change.
QString with_lf(std::string s) {
    QString q = QString::fromStdString(s);
    return q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A page whose button writes the next script into the output box.
struct OutputPage {
    // The button's handler holds this and reads next when it is clicked, so the object must stay
    // where it was built.
    OutputPage()
        : page(pages::make_page({"big", {"menu", "big"}, "big", "big", "out", {"copy", "winbox", "terminal", "site"}},
                                {button("press", "", [this](PageContext& c) { c.state.write_output(next); })})),
          env{dialogs, desktop, random, [] { return Date{}; }, dir.path().toStdString()},
          view(page, env) {
        view.resize(700, 400);
        view.show();
    }

    // click() runs the handler before it returns, so next has to be set first.
    void press(std::string script) {
        next = std::move(script);
        orvex::test::named_child<QPushButton>(view, "press")->click();
    }
    QPlainTextEdit* box() const { return view.output_box(); }
    QString count() const { return orvex::test::named_child<QLabel>(view, "outputLineCount")->text(); }
    // The recorded clipboard is emptied first: a copy that puts nothing there then gives no value,
    // not the text of an earlier copy.
    std::optional<std::string> copied() {
        desktop.clipboard.reset();
        orvex::test::named_child<QPushButton>(view, "copy")->click();
        return desktop.clipboard;
    }
    // The chooser is replaced by one that answers with a path in the temporary folder. The file is
    // read without the Text flag, so its CR LF breaks come back as they were stored; a file that
    // does not open gives an empty array.
    QByteArray saved() {
        const QString path = dir.filePath("saved.rsc");
        view.set_file_chooser([&](const QString&) { return path; });
        view.save_script();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The wait runs the event loop, which lets the rest of the script go in; it gives false if the
    // fill is not over after 20 seconds.
    bool filled() { return QTest::qWaitFor([&] { return !view.output_filling(); }, 20000); }

    // The order counts: env is built from dialogs, desktop, random and the folder's path, and view
    // from page and env. Going the other way, view is destroyed before all of these.
    QTemporaryDir dir;
    Page page;
    test::RecordingDialogs dialogs;
    test::RecordingDesktop desktop;
    Random random{1};
    Environment env;
    shell::PageView view;
    std::string next;
};

QString lines_label(int n) { return QStringLiteral("共 %1 行").arg(n); }

TEST(BigOutput, ShowsItsEndAtOnceThenAllOfItAndGivesItBackExactly) {
    OutputPage p;
    const std::string script = script_of(30000, "a");
    p.press(script);

    // At once: the end of the script, the count of all its lines (each
    // ends with its break), and copy already has every byte.
    ASSERT_TRUE(p.view.output_filling());
    // The box stays read-only as long as the fill runs, so no typing can land among the pieces.
    EXPECT_TRUE(p.box()->isReadOnly());
    // 30000 lines and the empty block after the last break make 30001; fewer means that the start
    // is still missing.
    EXPECT_LT(p.box()->document()->blockCount(), 30001);
    EXPECT_TRUE(p.box()->toPlainText().endsWith("name=\"a29999\" service=pppoe\n"));
    EXPECT_EQ(p.count(), lines_label(30000));
    EXPECT_EQ(p.copied(), script);

    ASSERT_TRUE(p.filled());
    EXPECT_EQ(p.box()->toPlainText(), with_lf(script));
    EXPECT_EQ(p.box()->document()->blockCount(), 30001);
    EXPECT_EQ(p.count(), lines_label(30000));
    EXPECT_FALSE(p.box()->isReadOnly());
    EXPECT_FALSE(p.box()->document()->isUndoAvailable());  // the pieces are no steps to undo
    // Once all of it is in, it shows from its first line, as a new script does.
    EXPECT_TRUE(p.box()->textCursor().atStart());
    EXPECT_EQ(p.box()->verticalScrollBar()->value(), 0);
    // cursorRect() is in viewport coordinates, so this tells that the first line is really in
    // view.
    EXPECT_TRUE(p.box()->viewport()->rect().contains(p.box()->cursorRect().center()));
    EXPECT_EQ(p.box()->document()->firstBlock().text(), "/ppp secret add name=\"a0\" service=pppoe");
    EXPECT_EQ(p.copied(), script);
    EXPECT_EQ(p.saved(), QByteArray::fromStdString(script));
}

TEST(BigOutput, AnEditAfterwardsIsWhatCopyGives) {
    OutputPage p;
    const std::string script = script_of(5000, "b");
    p.press(script);
    ASSERT_TRUE(p.filled());
    // The script ends with a break, so the end is the empty last block: the typed text gets a line
    // of its own and 5000 lines become 5001.
    p.box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(p.box(), "/quit");
    QTest::keyClick(p.box(), Qt::Key_Return);
    EXPECT_EQ(p.copied(), script + "/quit\r\n");
    EXPECT_EQ(p.count(), lines_label(5001));
    // One step takes back the Return and leaves "/quit" standing.
    QTest::keyClick(p.box(), Qt::Key_Z, Qt::ControlModifier);  // undoes the typing only
    EXPECT_EQ(p.box()->toPlainText(), with_lf(script + "/quit"));
}

TEST(BigOutput, ANewOutputReplacesOneStillGoingIn) {
    struct Case {
        const char* what;
        std::string second;
    };
    // The second script is once small enough to go in whole and once long enough to be filled in
    // pieces itself, so leftovers of the first are looked for in both cases.
    const Case cases[] = {
        {"short", "/system identity set name=r1\r\n"},
        {"long", script_of(20000, "c")},
    };
    for (const auto& c : cases) {
        OutputPage p;
        p.press(script_of(30000, "a"));
        ASSERT_TRUE(p.view.output_filling()) << c.what;
        p.press(c.second);
        // block_count includes the empty block after the last break, so the short script has 2
        // blocks but 1 line. The label is read before the fill ends, as it must be right from the
        // start.
        EXPECT_EQ(p.count(), lines_label(shell::block_count(c.second) - 1)) << c.what;  // it ends with a break
        ASSERT_TRUE(p.filled()) << c.what;
        QTest::qWait(50);  // no piece of the first is left to arrive
        EXPECT_EQ(p.box()->toPlainText(), with_lf(c.second)) << c.what;
        EXPECT_EQ(p.count(), lines_label(shell::block_count(c.second) - 1)) << c.what;  // it ends with a break
        EXPECT_FALSE(p.box()->isReadOnly()) << c.what;
        EXPECT_EQ(p.copied(), c.second) << c.what;
    }
}

TEST(BigOutput, UpToTwoThousandLinesGoInAtOnce) {
    for (const int lines : {1, 1999, 2001}) {
        OutputPage p;
        const std::string script = script_of(lines, "d");
        p.press(script);
        // The limit counts blocks: 1999 lines make 2000 and go in whole, 2001 lines make 2002 and
        // do not.
        EXPECT_EQ(p.view.output_filling(), lines + 1 > 2000) << lines;
        ASSERT_TRUE(p.filled());
        EXPECT_EQ(p.box()->toPlainText(), with_lf(script)) << lines;
    }
}

TEST(TextFill, CountsLinesAsTheBoxDoesAndFindsWhereTheLastOnesBegin) {
    struct Count {
        std::string text;
        int blocks;
    };
    // CR LF is one break, and so is a CR or an LF alone. Empty text still has one block.
    const Count counts[] = {
        {"", 1}, {"a", 1}, {"a\r\n", 2}, {"a\nb", 2}, {"a\rb", 2}, {"a\r", 2}, {"\r\n\r\n", 3},
    };
    for (const auto& c : counts) {
        EXPECT_EQ(shell::block_count(c.text), c.blocks) << c.text;
        QPlainTextEdit box;
        box.setPlainText(QString::fromStdString(c.text).replace("\r\n", "\n"));
        EXPECT_EQ(box.document()->blockCount(), c.blocks) << c.text;
    }

    struct Start {
        std::string text;
        std::size_t end, count, start;
    };
    // The search goes back from the offset end over count lines, and a break right before end
    // closes the last line instead of opening an empty one. In "a\r\nb\r\n", end 6 and count 1
    // give 3, where b begins.
    const Start starts[] = {
        {"a\nb\nc", 5, 1, 4},      {"a\nb\nc", 5, 2, 2},   {"a\nb\nc", 5, 3, 0},
        {"a\r\nb\r\n", 6, 1, 3},   {"a\r\nb\r\n", 3, 1, 0}, {"a\nb\nc\n", 4, 1, 2},
        {"a\nb\nc\n", 6, 2, 2},    {"", 0, 1, 0},
    };
    for (const auto& s : starts)
        EXPECT_EQ(shell::last_lines_start(s.text, s.end, s.count), s.start) << s.text << " " << s.end << " " << s.count;
}

}  // namespace
