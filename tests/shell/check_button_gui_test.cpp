// The "检查脚本" button beside every output box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "pages/registry.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using orvex::shell::MainWindow;

namespace {

// Searches at any depth below the page and compares the whole caption. Gives nullptr when nothing
// matches, so a caller has to assert before using the result.
QPushButton* button_with_text(QWidget* page, const QString& text) {
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

TEST(CheckButtonWindow, SitsRightUnderTheCopyButtonOnEveryPage) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const orvex::Page& page : orvex::pages::all_pages()) {
        window.select_page(page.index);  // laid out once shown
        // The layout of a page just shown may still be waiting in the event queue. Without this
        // pass the positions compared below could be stale.
        QCoreApplication::processEvents();
        QWidget* view = window.page(page.index);
        auto* check = orvex::test::named_child<QPushButton>(*view, QString::fromUtf8(orvex::pages::check_button_name));
        QPushButton* copy = button_with_text(view, QStringLiteral("复制生成脚本"));
        ASSERT_NE(check, nullptr) << page.index;
        ASSERT_NE(copy, nullptr) << page.index;
        EXPECT_EQ(check->text(), QStringLiteral("检查脚本"));
        // x() and y() count from the parent's corner, so the two comparisons that follow mean
        // something only when both buttons share a parent.
        EXPECT_EQ(check->parentWidget(), copy->parentWidget()) << page.index;
        EXPECT_EQ(check->x(), copy->x());
        // bottom() is the last row of pixels inside the button: with y 100 and height 30 it is
        // 129, so the check button must start at 130 or lower.
        EXPECT_GT(check->y(), copy->geometry().bottom());
        // Inside its box, clear of every other button there.
        EXPECT_TRUE(check->parentWidget()->rect().contains(check->geometry())) << page.index;
        for (QPushButton* other : check->parentWidget()->findChildren<QPushButton*>())
            if (other != check && !other->isHidden()) {  // the cancel shows only while a check runs
                EXPECT_FALSE(other->geometry().intersects(check->geometry())) << other->text().toStdString();
            }
    }
}

TEST(CheckButtonWindow, ChecksTheOutputBoxAsItStandsEvenWhenEdited) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
    QWidget* page = window.page("single_line_static");
    orvex::test::named_child<QPushButton>(*page, QStringLiteral("按钮_安装_生成2x"))->click();
    auto* check = orvex::test::named_child<QPushButton>(*page, QString::fromUtf8(orvex::pages::check_button_name));
    // The old families' scripts cannot be checked against the 7 trees: it says so.
    check->click();
    // The verdict comes as a dialog, possibly after click() has returned, so the wait keeps the
    // event loop running for up to 20 seconds. It also guards the index into shown below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 1; }, 20000));
    EXPECT_EQ(dialogs.shown[0].text, "2.9.X 系列的脚本无法检查: 本程序只能检查 6.X 与 7.X 系列的脚本");

    // A script pasted by hand replaces what was generated.
    orvex::test::named_child<QPlainTextEdit>(*page, QStringLiteral("编辑框_固定_安装_输出"))
        ->setPlainText("/ip dns set servers=1.1.1.1\n/ip address print\n");
    check->click();
    // The recorder still holds the first verdict, so the second one brings the count to 2 and sits
    // at index 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 2; }, 20000));
    // The 2.9.X refusal does not stick to the page: once the text is replaced by hand, it is
    // checked as 7.X.
    EXPECT_EQ(dialogs.shown[1].text, "脚本检查通过 (RouterOS 7.20.8, 7.24; 手动输入的脚本按 7.X 检查)");
    EXPECT_EQ(orvex::test::named_child<QPlainTextEdit>(*page, QStringLiteral("编辑框_固定_安装_输出"))->toPlainText(),
              "/ip dns set servers=1.1.1.1\n/ip address print\n");
}
