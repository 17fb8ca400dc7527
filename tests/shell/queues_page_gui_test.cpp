/*
 * Checks in a real main window how the queues page's mode boxes switch groups of fields on and off
 * and shift the average label, and what its script buttons write. QueuesPage finds the widgets by
 * name and sorts out which of a list are enabled. The first test is one chain of clicks: each step
 * starts from the state the last one left, so its steps cannot be reordered. The second looks at
 * the buttons for the newer releases.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using orvex::shell::MainWindow;

namespace {

// enabled() keeps the order of the list it is given, so a result equal to the whole list means
// that every widget in it is on.
const QStringList time_fields = {"编辑框_开始小时", "编辑框_开始分钟", "编辑框_开始秒",
                                 "编辑框_结束小时", "编辑框_结束分钟", "编辑框_结束秒"};
const QStringList weekday_boxes = {"选择框_星期天", "选择框_星期一", "选择框_星期二", "选择框_星期三",
                                   "选择框_星期四", "选择框_星期五", "选择框_星期六"};
const QStringList average_fields = {"编辑框_平均下载", "编辑框_平均上传"};
const QStringList professional_fields = {"编辑框_突发下载时间", "编辑框_突发上传时间",
                                         "编辑框_突发极限下载", "编辑框_突发极限上传",
                                         "编辑框_普通突发下载", "编辑框_普通突发上传",
                                         "编辑框_数据包优先极", "编辑框_限制IP范围"};

// The members depend on each other in this order: window takes the address of dialogs, and page
// comes from window.
struct QueuesPage {
    orvex::test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
    QWidget* page = window.page("queues");

    QWidget* widget(const QString& name) const { return orvex::test::named_child<QWidget>(*page, name); }
    QCheckBox* box(const char* name) const { return orvex::test::named_child<QCheckBox>(*page, QString::fromUtf8(name)); }
    QLabel* average_label() const { return orvex::test::named_child<QLabel>(*page, "标签_平均速度"); }

    // The names among `names` whose widgets are enabled.
    QStringList enabled(const QStringList& names) const {
        QStringList on;
        for (const QString& n : names) {
            QWidget* w = widget(n);
            // A name that finds no widget is a failure of its own; without this, a misspelt name
            // would pass for a disabled field.
            EXPECT_NE(w, nullptr) << n.toStdString();
            if (w && w->isEnabled()) on << n;
        }
        return on;
    }
};

}  // namespace

TEST(QueuesPageWindow, ModeBoxesEnableTheirFieldsAndMoveTheAverageLabel) {
    QueuesPage p;
    ASSERT_NE(p.average_label(), nullptr);
    EXPECT_EQ(p.average_label()->indent(), 34);
    // The weekday boxes start enabled while the time fields start disabled. The first click on the
    // time box evens this out, and the second switches both groups off, so the starting state does
    // not come back.
    EXPECT_EQ(p.enabled(weekday_boxes), weekday_boxes);
    EXPECT_TRUE(p.enabled(time_fields).isEmpty());
    EXPECT_TRUE(p.enabled(average_fields).isEmpty());
    EXPECT_TRUE(p.enabled(professional_fields).isEmpty());
    // These labels are found by their text, and the count makes sure that the loop did not pass by
    // matching none.
    int time_labels = 0;
    for (QLabel* l : p.page->findChildren<QLabel*>())
        if (l->text() == "时间：" || l->text() == "：") {
            EXPECT_FALSE(l->isEnabled()) << l->text().toStdString();
            ++time_labels;
        }
    EXPECT_EQ(time_labels, 5);

    p.box("选择框_是否分时间段限速")->click();
    EXPECT_EQ(p.enabled(time_fields), time_fields);
    EXPECT_EQ(p.enabled(weekday_boxes), weekday_boxes);
    p.box("选择框_是否分时间段限速")->click();
    EXPECT_TRUE(p.enabled(time_fields).isEmpty());
    EXPECT_TRUE(p.enabled(weekday_boxes).isEmpty());

    p.box("选择框_平均速度")->click();
    EXPECT_EQ(p.enabled(average_fields), average_fields);
    p.box("选择框_专业限速")->click();
    EXPECT_EQ(p.enabled(professional_fields), professional_fields);
    // The label's indent follows the professional box: 34 while it is off, 16 while it is on, and
    // 34 again below.
    EXPECT_EQ(p.average_label()->indent(), 16);

    p.box("选择框_专业限速")->click();
    EXPECT_TRUE(p.box("选择框_平均速度")->isChecked());
    // Leaving the professional mode disables the average fields although the average box keeps its
    // tick, so the tick and the fields' state can differ.
    EXPECT_TRUE(p.enabled(average_fields).isEmpty());
    EXPECT_TRUE(p.enabled(professional_fields).isEmpty());
    EXPECT_EQ(p.average_label()->indent(), 34);

    // The mode boxes decide the form; the fields' enabled states do not matter.
    p.window.select_page("queues");
    orvex::test::named_child<QPushButton>(*p.page, "按钮_脚本生成")->click();
    EXPECT_TRUE(orvex::test::named_child<QPlainTextEdit>(*p.page, "编辑框_输出")
                    ->toPlainText()
                    .endsWith("limit-at=640000/640000 max-limit=800000/800000 interface=all disabled=no}"));
}

TEST(QueuesPageWindow, CurrentFamilyButtonsWriteTheTargetForm) {
    QueuesPage p;
    p.window.select_page("queues");
    auto* v7 = orvex::test::named_child<QPushButton>(*p.page, "按钮_脚本生成7x");
    ASSERT_NE(v7, nullptr);
    EXPECT_EQ(v7->text(), "生成7.X系列脚本");
    // The upload limit is the first half of max-limit: 50 is written as 400000, 8000 times the
    // number typed. The half after the slash comes from values the test leaves alone.
    orvex::test::named_child<QLineEdit>(*p.page, "编辑框_上传")->setText("50");
    v7->click();
    EXPECT_TRUE(orvex::test::named_child<QPlainTextEdit>(*p.page, "编辑框_输出")
                    ->toPlainText()
                    .endsWith("target=\"192.168.0.$i/32\" max-limit=400000/800000}"));
    auto* removal = orvex::test::named_child<QPushButton>(*p.page, "按钮_删除脚本生成6x");
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->text(), "6.X系列删除限速脚本生成");
}
