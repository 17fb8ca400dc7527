// Every caption, field value and hint shows whole at the window's smallest size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"

namespace {

// The width the widget's text needs against the width it has, or nothing
// when the widget shows no single-line text.
std::optional<std::pair<int, int>> needed_and_given(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty()) return std::nullopt;
        return std::pair{l->fontMetrics().horizontalAdvance(l->text()) + std::max(l->indent(), 0),
                         l->contentsRect().width()};
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Text margins, frame and the cursor's room as the style gives them.
        const int room = e->contentsRect().width() - 2 * 2 - e->textMargins().left() - e->textMargins().right();
        return std::pair{e->fontMetrics().horizontalAdvance(e->text()), room};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // The size hint holds the text, the box or circle, and the style's margins.
        if (b->text().isEmpty()) return std::nullopt;
        return std::pair{b->sizeHint().width(), b->width()};
    }
    return std::nullopt;
}

}  // namespace

TEST(ClippedText, EveryPageShowsItsTextsWholeAtTheSmallestWindowSize) {
    orvex::test::RecordingDialogs dialogs;
    orvex::shell::MainWindow w(&dialogs);
    w.resize(w.minimumSize());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int i = 1; i <= 25; ++i) {
        w.select_page(i);
        QApplication::processEvents();
        // Nothing hides beyond the input area's right edge.
        for (QScrollArea* scroll : w.page(i)->findChildren<QScrollArea*>())
            EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width())
                << "page " << i << " wants " << scroll->widget()->minimumSizeHint().width();
        for (QWidget* child : w.page(i)->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(w.page(i))) continue;
            const auto sizes = needed_and_given(child);
            if (!sizes) continue;
            EXPECT_LE(sizes->first, sizes->second)
                << "page " << i << " " << child->metaObject()->className() << " "
                << child->objectName().toStdString() << " \""
                << (qobject_cast<QLineEdit*>(child) ? qobject_cast<QLineEdit*>(child)->text()
                                                     : child->property("text").toString())
                       .toStdString()
                << "\"";
        }
    }
}
