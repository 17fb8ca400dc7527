// Pages 6 to 9 in the window: lines added through the entry fields and
// buttons, a row clicked, modified, and the script generated.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/page_driver.h"
#include "support/widget_lookup.h"

using orvex::shell::MainWindow;

namespace {

// What differs between the four pages: their widget names, the list column that is changed and the
// script line expected afterwards. The steps themselves are the same and live in the parameterised
// tests below.
struct Case {
    const char* id;
    const char* list;
    const char* add;
    const char* modify;
    const char* remove;
    const char* generate;
    const char* output;
    const char* key_field;     // entry field of column 0
    // On both PPPoE pages this is the same field as wan_field, so typing the interface also
    // changes the value the test follows.
    const char* other_field;   // the entry field changed before modifying
    int other_column;          // its column in the list
    const char* wan_field;     // the line's interface
    // Compared as a whole line, so it must match to the last character, without the line break.
    const char* modified_line;  // a line of the script that carries the change on line 2
};

const Case cases[] = {
    {"multi_line_static_balance", "超级列表框_多线固定IP负载发装列表", "按钮_多线固定IP负载均衡_添加帐号", "按钮_多线固定IP负载均衡_修改帐号",
     "按钮_多线固定IP负载均衡_删除帐号", "按钮_多线固定IP负载均衡_生成2x", "编辑框_多线固定IP负载均衡安装设置_输出",
     "编辑框_多线固定IP负载均衡_IP地址", "编辑框_多线固定IP负载均衡_网关地址", 2, "编辑框_多线固定IP负载均衡_连接网卡",
     "/ip route add gateway=9.9.9.9 routing-mark=2 comment=\"2\""},
    {"multi_line_static_split", "超级列表_分流_列表", "按钮_分流_添加帐号", "按钮_分流_修改帐号", "按钮_分流_删除帐号", "按钮_分流_2x生成",
     "编辑框_输出_固定IP分流", "编辑框_分流_外网IP", "编辑框_分流_外网分流IP段", 4, "编辑框_分流_外网连接网卡",
     "/ip firewall mangle add chain=prerouting src-address=9.9.9.9 action=mark-routing new-routing-mark=2 comment=2"},
    {"multi_line_pppoe_balance", "超级列表框_pppoe多线负载均衡_列表", "按钮__pppoe多线负载均衡_添加帐号", "按钮__pppoe多线负载均衡_修改帐号",
     "按钮__pppoe多线负载均衡_删除帐号", "按钮__pppoe多线负载均衡_2x生成", "编辑框_输出__pppoe多线负载均衡",
     "编辑框_pppoe多线负载均衡_ADSL帐号", "编辑框_pppoe多线负载均衡_连接网卡", 2, "编辑框_pppoe多线负载均衡_连接网卡",
     "/interface pppoe-client add name=\"pppoe-out2\" interface=9.9.9.9 user=\"second\" password=\"kettle-marsh-204\" add-default-route=no disabled=no"},
    {"multi_line_pppoe_split", "超级列表框_多线分流PPPOE", "按钮_多线分流PPPOE_添加帐号", "按钮_多线分流PPPOE_修改帐号",
     "按钮_多线分流PPPOE_删除帐号", "按钮_多线分流PPPOE_2x生成", "编辑框_多线分流PPPOE_输出",
     "编辑框_多线分流PPPOE_ADSL帐号", "编辑框_多线分流PPPOE_连接网卡", 3, "编辑框_多线分流PPPOE_连接网卡",
     "/interface pppoe-client add name=\"pppoe-out2\" interface=9.9.9.9 user=\"second\" password=\"kettle-marsh-204\" add-default-route=no disabled=no"},
};

// GoogleTest finds this through the namespace of Case, so it must stay beside the struct. Failure
// messages then name the page instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << "page " << c.id; }

// A new fixture is built for each test and page, so every run starts with an untouched window and
// no recorded dialogs. PageDriver supplies find, type, press, page, window and dialogs.
class MultiLineWindow : public testing::TestWithParam<Case>, protected orvex::test::PageDriver {
protected:
    MultiLineWindow() : PageDriver(GetParam().id) {}
};

// The page id becomes the end of the test name, as in
// AddClickModifyAndGenerate/multi_line_pppoe_split. Ids must therefore be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, MultiLineWindow, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.id; });

// Takes one list through its whole life: two rows added, a duplicate refused, a row modified, a
// script generated, a row deleted. The steps build on each other, and the count of recorded
// dialogs grows by one at each refusal.
TEST_P(MultiLineWindow, AddClickModifyAndGenerate) {
    const Case& c = GetParam();
    auto* list = find<QTreeWidget>(c.list);
    auto* key = find<QLineEdit>(c.key_field);
    auto* other = find<QLineEdit>(c.other_field);
    ASSERT_TRUE(list && key && other);

    // The PPPoE pages ship no password: a person types one.
    for (const char* name : {"编辑框_pppoe多线负载均衡_ADSL密码", "编辑框_多线分流PPPOE_ADSL密码"})
        if (auto* password = page->findChild<QLineEdit*>(QString::fromUtf8(name))) password->setText("kettle-marsh-204");
    type(c.wan_field, "ether2");
    // Read after the interface is typed: on the PPPoE pages this is that same field, so the value
    // is "ether2" and not what the page started with.
    const QString first_other = other->text();
    press(c.add);
    // Only the key and the interface are typed anew; the other fields keep their contents after an
    // add. The spaces must be gone in the list, where the key is expected as "second".
    type(c.key_field, " second ");
    type(c.wan_field, "ether3");
    press(c.add);
    type(c.key_field, "SECOND");  // a duplicate by letter case
    press(c.add);
    // Three presses, two rows: the duplicate is reported and leaves the list alone.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "重复记录!");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "second");
    EXPECT_EQ(list->topLevelItem(0)->text(c.other_column), first_other);

    // A click on the first row fills the fields.
    type(c.key_field, "typed");
    list->setCurrentItem(list->topLevelItem(0));
    // The field held "typed", so a match here can only come from the row being loaded.
    EXPECT_EQ(key->text(), list->topLevelItem(0)->text(0));

    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(key->text(), "second");
    type(c.other_field, "9.9.9.9");
    // The key is unchanged and equals the one already in this row. That must not count as a
    // duplicate, and the dialog count of 2 checked further down shows that no box appeared.
    press(c.modify);
    EXPECT_EQ(list->topLevelItem(1)->text(c.other_column), "9.9.9.9");
    EXPECT_EQ(list->topLevelItem(0)->text(c.other_column), first_other);

    press(c.generate);
    const QStringList lines = find<QPlainTextEdit>(c.output)->toPlainText().split('\n');
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.modified_line))) << lines.join('\n').toStdString();
    // Splitting at line breaks leaves an empty last piece when the text ends with one.
    EXPECT_EQ(lines.back(), "");  // the script ends with a line break

    // Delete the selected row: one line left, and generating is refused.
    const QString script = find<QPlainTextEdit>(c.output)->toPlainText();
    // The second row is still the selected one after the modification, so it is the row that goes.
    press(c.remove);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    press(c.generate);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, "错误");
    // A refused generation leaves the earlier script in the box instead of clearing it.
    EXPECT_EQ(find<QPlainTextEdit>(c.output)->toPlainText(), script);

    // No row selected after the delete: 修改 says so and changes nothing.
    const QString left = list->topLevelItem(0)->text(0);
    type(c.key_field, "third");
    press(c.modify);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].text, "请先在列表中点击要修改的表项再执行此操作!");
    // The typed "third" must not land in the remaining row just because it is the only one.
    EXPECT_EQ(list->topLevelItem(0)->text(0), left);
}

// Three lines typed into page 6 and the 7.X button: the script in the output
// box declares the three tables first and spreads connections over all three.
TEST(MultiLineWindowToday, ThreeStaticLinesBalancedFor7x) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
    QWidget* page = window.page("multi_line_static_balance");
    const auto widget = [&](const char* name) { return orvex::test::named_child<QWidget>(*page, QString::fromUtf8(name)); };
    // ASSERT_NE leaves only the lambda, not the test, and needs it to return nothing. After a
    // missing field the test records the failure and carries on with the next step.
    const auto type = [&](const char* name, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(widget(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(QString::fromUtf8(text));
    };
    const auto press = [&](const char* name) {
        auto* button = qobject_cast<QPushButton*>(widget(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
    // Address, mask length, gateway and interface, in the order the loop types them.
    const char* lines[][4] = {{"1.1.1.2", "30", "1.1.1.1", "ether2"},
                              {"2.2.2.2", "30", "2.2.2.1", "ether3"},
                              {"3.3.3.2", "30", "3.3.3.1", "ether4"}};
    for (const auto& l : lines) {
        type("编辑框_多线固定IP负载均衡_IP地址", l[0]);
        type("编辑框_多线固定IP负载均衡_子网掩码帐号用的", l[1]);
        type("编辑框_多线固定IP负载均衡_网关地址", l[2]);
        type("编辑框_多线固定IP负载均衡_连接网卡", l[3]);
        press("按钮_多线固定IP负载均衡_添加帐号");
    }
    auto* list = qobject_cast<QTreeWidget*>(widget("超级列表框_多线固定IP负载发装列表"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 3);

    press("按钮_多线固定IP负载均衡_生成7x");
    auto* output = qobject_cast<QPlainTextEdit*>(widget("编辑框_多线固定IP负载均衡安装设置_输出"));
    ASSERT_NE(output, nullptr);
    const QStringList got = output->toPlainText().split('\n');
    // No box may have appeared on the way, neither for the three adds nor for the generation.
    EXPECT_TRUE(dialogs.shown.empty());
    // An assertion, since the fixed indexes below need these lines to exist.
    ASSERT_EQ(got.size(), 47);  // 46 lines and the break after the last
    EXPECT_TRUE(got[0].startsWith("# FastTrack now skips marked connections"));
    // Indexes 5 to 7 hold the tables and index 8 the first address, so the tables are declared
    // before any route names them.
    EXPECT_EQ(got.mid(5, 3), (QStringList{"/routing table add name=line1 fib", "/routing table add name=line2 fib",
                                          "/routing table add name=line3 fib"}));
    EXPECT_EQ(got[8], "/ip address add address=1.1.1.2/30 interface=ether2 comment=line1");
    // The classifier's remainder counts from 0 and the names from 1: k = 1 gives
    // both-addresses:3/1 with the mark line2. The remainders 0, 1 and 2 together cover every
    // connection.
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        EXPECT_TRUE(got.contains("/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new "
                                 "connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/" +
                                 QString::number(k) + " action=mark-connection new-connection-mark=line" + n +
                                 " passthrough=yes comment=line" + n));
        // "@main" has the gateway looked up in the main table, where the connected networks are;
        // the route itself sits in the line's own table.
        EXPECT_TRUE(got.contains("/ip route add dst-address=0.0.0.0/0 gateway=" + QString::fromUtf8(lines[k][2]) +
                                 "@main routing-table=line" + n + " distance=1 check-gateway=ping comment=line" + n));
        // Traffic leaving by an interface must carry that line's own address, so interface and
        // address come from the same row of input.
        EXPECT_TRUE(got.contains("/ip firewall nat add chain=srcnat out-interface=" + QString::fromUtf8(lines[k][3]) +
                                 " action=src-nat to-addresses=" + QString::fromUtf8(lines[k][0]) +
                                 " comment=line" + n));
    }
    // Line 3's table fails over to line 1.
    EXPECT_TRUE(got.contains(
        "/ip route add dst-address=0.0.0.0/0 gateway=1.1.1.1@main routing-table=line3 distance=2 check-gateway=ping "
        "comment=line3"));
    EXPECT_EQ(got.back(), "");
}

// Rows chosen with the mouse, as the user does: the row clicked is the row
// the entry fields show and the row "修改" changes.
TEST_P(MultiLineWindow, AMouseClickedRowIsTheRowThatIsModified) {
    const Case& c = GetParam();
    auto* list = find<QTreeWidget>(c.list);
    auto* key = find<QLineEdit>(c.key_field);
    ASSERT_TRUE(list && key);
    // The key is plain text to the list: words are accepted even on the pages where the field is
    // meant for an IP address.
    const char* lines[][2] = {{"alpha", "ether2"}, {"bravo", "ether3"}, {"charlie", "ether4"}};
    for (const auto& [name, wan] : lines) {
        type(c.key_field, name);
        type(c.wan_field, wan);
        press(c.add);
    }
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Mouse clicks need real geometry, so the page is brought to the front and the window shown
    // before any row's position is asked for.
    window.select_page(c.id);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto click = [list](int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // visualItemRect gives a position within the viewport, so a row scrolled out of sight
        // would be clicked outside it. For the same reason the click goes to the viewport and not
        // to the tree widget.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    };
    // Selecting the first row before the third shows that 修改 follows the latest click and not the
    // first one.
    click(0);
    click(2);
    ASSERT_TRUE(list->topLevelItem(2)->isSelected());
    EXPECT_EQ(key->text(), "charlie");
    type(c.other_field, "9.9.9.9");
    press(c.modify);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), "charlie");
    EXPECT_EQ(list->topLevelItem(2)->text(c.other_column), "9.9.9.9");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "alpha");
    // Guards against the change landing in the row clicked earlier.
    EXPECT_NE(list->topLevelItem(0)->text(c.other_column), "9.9.9.9");

    // Moving up after a modification shows that the list still loads the row clicked and does not
    // stay on the one just changed.
    click(1);  // and back up the list
    EXPECT_EQ(key->text(), "bravo");
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
