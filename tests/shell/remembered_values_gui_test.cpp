// Page values kept between runs of a real main window: fill pages, press,
// close, build a new window on the same program folder and look.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "pages/remembered_values.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

namespace {

using namespace orvex;
using shell::MainWindow;

const std::string admin_page = "admin_account";
const std::string pppoe_page = "single_line_pppoe";
const std::string balance_page = "multi_line_static_balance";
const std::string queues_page = "queues";
const std::string blocking_page = "port_ip_blocking";
constexpr const char* balance_list = "超级列表框_多线固定IP负载发装列表";
constexpr const char* balance_add = "按钮_多线固定IP负载均衡_添加帐号";

QString u(const char* s) { return QString::fromUtf8(s); }

// One run of the program on a program folder.
struct Session {
    explicit Session(const QString& folder, bool remembering = true) {
        window.environment().run_directory = folder.toStdString();
        if (remembering) window.remember_values();
    }
    template <typename T>
    T* at(const std::string& page, const char* name) {
        return orvex::test::named_child<T>(*window.page(page), u(name));
    }
    QString text(const std::string& page, const char* name) { return at<QLineEdit>(page, name)->text(); }
    void type(const std::string& page, const char* name, const char* value) { at<QLineEdit>(page, name)->setText(u(value)); }
    void press(const std::string& page, const char* name) { at<QPushButton>(page, name)->click(); }
    QStringList rows(const std::string& page, const char* list) {
        QStringList out;
        auto* tree = at<QTreeWidget>(page, list);
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c) cells << tree->topLevelItem(r)->text(c);
            out << cells.join('|');
        }
        return out;
    }
    void add_line(const char* ip, const char* gateway, const char* wan = "ether2") {
        type(balance_page, "编辑框_多线固定IP负载均衡_IP地址", ip);
        type(balance_page, "编辑框_多线固定IP负载均衡_网关地址", gateway);
        type(balance_page, "编辑框_多线固定IP负载均衡_连接网卡", wan);
        press(balance_page, balance_add);
    }

    test::RecordingDialogs dialogs;
    MainWindow window{&dialogs};
};

QByteArray file_text(const QTemporaryDir& dir) {
    QFile f(dir.filePath(u(remembered::file_name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The last column, the line's carrier, is left empty.
const QStringList two_lines = {u("10.1.1.2|255.255.255.248|10.1.1.1|ether2|"),
                               u("10.2.2.2|255.255.255.248|10.2.2.1|ether3|")};

// Two pages filled: typed fields, a combo item, a password, list rows and a
// multi-line box.
void fill(Session& run) {
    run.type(admin_page, "编辑框_系统_用户名", "运维 admin=1");
    run.type(admin_page, "编辑框_系统_密码", "hunter2-secret");
    run.type(pppoe_page, "编辑框_ppoe_密码", "dial-secret");
    run.type(pppoe_page, "编辑框_ppoe_帐号", "dial@isp");
    run.at<QComboBox>(admin_page, "组合框_系统_等级")->setCurrentIndex(2);
    run.type(balance_page, "编辑框_多线固定IP负载均衡_内网ip", "172.16.0.1");
    run.add_line("10.1.1.2", "10.1.1.1");
    run.add_line("10.2.2.2", "10.2.2.1", "ether3");
    run.at<QPlainTextEdit>(blocking_page, "编辑框_另类封ip列表")->setPlainText(u("1.1.1.1\n2.2.2.0/24\n"));
}

TEST(RememberedValuesWindow, ValuesAndRowsComeBackAfterARestart) {
    QTemporaryDir dir;
    {
        Session first(dir.path());
        fill(first);
        // The press alone writes the file, before any close.
        const QByteArray written = file_text(dir);
        EXPECT_TRUE(written.contains(u("172.16.0.1").toUtf8()));
        EXPECT_TRUE(written.contains(u("运维 admin\\=1").toUtf8()));
        first.window.close();
    }
    const QByteArray closed = file_text(dir);
    EXPECT_FALSE(closed.contains("hunter2-secret"));
    EXPECT_FALSE(closed.contains("dial-secret"));
    EXPECT_TRUE(closed.contains("2.2.2.0/24"));

    Session second(dir.path());
    EXPECT_EQ(second.text(admin_page, "编辑框_系统_用户名"), u("运维 admin=1"));
    EXPECT_EQ(second.text(admin_page, "编辑框_系统_密码"), QString());  // the passwords' defaults
    EXPECT_EQ(second.text(pppoe_page, "编辑框_ppoe_密码"), u("24682468"));
    EXPECT_EQ(second.text(pppoe_page, "编辑框_ppoe_帐号"), u("dial@isp"));
    EXPECT_EQ(second.at<QComboBox>(admin_page, "组合框_系统_等级")->currentIndex(), 2);
    EXPECT_EQ(second.text(balance_page, "编辑框_多线固定IP负载均衡_内网ip"), u("172.16.0.1"));
    EXPECT_EQ(second.rows(balance_page, balance_list), two_lines);
    EXPECT_EQ(second.at<QPlainTextEdit>(blocking_page, "编辑框_另类封ip列表")->toPlainText(),
              u("1.1.1.1\n2.2.2.0/24\n"));
    // The rows are the page's own again: a generated script uses both lines.
    second.press(balance_page, "按钮_多线固定IP负载均衡_生成7x");
    const QString script = second.window.page(balance_page)->output_box()->toPlainText();
    EXPECT_TRUE(script.contains(u("10.1.1.1"))) << script.toStdString();
    EXPECT_TRUE(script.contains(u("10.2.2.1"))) << script.toStdString();
}

TEST(RememberedValuesWindow, AWindowNotRememberingLeavesTheFolderAlone) {
    QTemporaryDir dir;
    {
        Session run(dir.path(), false);
        fill(run);
        run.window.close();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u(remembered::file_name))));
}

// fields.ini as versions before page ids wrote it, each page under its
// caption: the values come back, and the next write keys the pages by id.
TEST(RememberedValuesWindow, AnOlderFileKeyedByCaptionIsReadAndRewrittenById) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(u(remembered::file_name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u("[添加管理帐号]\r\nadmin_user=老用户\r\n").toUtf8());
    }
    {
        Session run(dir.path());
        EXPECT_EQ(run.text(admin_page, "编辑框_系统_用户名"), u("老用户"));
        EXPECT_TRUE(run.dialogs.shown.empty());
        ASSERT_TRUE(run.window.write_remembered());
    }
    const QByteArray saved = file_text(dir);
    EXPECT_TRUE(saved.contains("[admin_account]\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u("admin_user=老用户\r\n").toUtf8())) << saved.toStdString();
    EXPECT_FALSE(saved.contains(u("[添加管理帐号]").toUtf8())) << saved.toStdString();
    Session next(dir.path());
    EXPECT_EQ(next.text(admin_page, "编辑框_系统_用户名"), u("老用户"));
}

TEST(RememberedValuesWindow, UnreadableFilesLeaveEveryPageAtItsDefaults) {
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> cases = {
        {"a folder", [](const QString& path) { QDir().mkpath(path); }},
        {"too large",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             const QByteArray head = u("[admin_account]\r\nadmin_user=big\r\n;").toUtf8();
             ASSERT_TRUE(f.write(head + QByteArray(static_cast<qsizetype>(remembered::max_file_bytes), 'z')) > 0);
         }},
        {"garbage",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("\x00\xff[\x01=\n\\", 7) + u("[admin_account]\r\nadmin_level=99\r\n").toUtf8());
         }},
    };
    for (const auto& [what, make] : cases) {
        QTemporaryDir dir;
        make(dir.filePath(u(remembered::file_name)));
        Session run(dir.path());
        EXPECT_EQ(run.text(admin_page, "编辑框_系统_用户名"), u("velmora")) << what;
        EXPECT_EQ(run.at<QComboBox>(admin_page, "组合框_系统_等级")->currentIndex(), 0) << what;
    }
}

// A link in the file's place is neither read nor written through, and is
// said once; a value no page could take back (a box past its bound as
// stored, with CR LF) is said once too, before it is lost.
TEST(RememberedValuesWindow, WhatCannotBeKeptIsSaidOnce) {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere.ini");
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    const QByteArray kept = u("[admin_account]\r\nadmin_user=linked\r\n").toUtf8();
    target.write(kept);
    target.close();
    ASSERT_TRUE(QFile::link(elsewhere, dir.filePath(u(remembered::file_name))));
    {
        Session run(dir.path());
        EXPECT_EQ(run.text(admin_page, "编辑框_系统_用户名"), u("velmora"));  // not read through the link
        ASSERT_EQ(run.dialogs.shown.size(), 1u);
        EXPECT_NE(run.dialogs.shown[0].text.find("fields.ini"), std::string::npos);
        run.press(admin_page, "按钮_系统_2x生成");
        run.press(admin_page, "按钮_系统_2x生成");
        // Each press writes the file again (and fails through the link): said once a run.
        const auto about_the_file = std::count_if(run.dialogs.shown.begin(), run.dialogs.shown.end(), [](const auto& box) {
            return box.text.find("fields.ini") != std::string::npos;
        });
        EXPECT_EQ(about_the_file, 1);
    }
    QFile again(elsewhere);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), kept);

    QTemporaryDir clean;
    Session run(clean.path());
    run.at<QPlainTextEdit>(blocking_page, "编辑框_另类封ip列表")->setPlainText(QString("10.0.0.1\n").repeated(116'000));
    run.press(blocking_page, "按钮_另类封ip_批量生成7x");
    run.press(blocking_page, "按钮_另类封ip_批量生成7x");
    int refusals = 0, not_kept = 0;
    for (const auto& box : run.dialogs.shown) {
        if (box.text.find("内容太长") != std::string::npos && box.text.find("fields.ini") == std::string::npos) ++refusals;
        if (box.text.find("fields.ini") != std::string::npos) ++not_kept;
    }
    EXPECT_EQ(refusals, 2);  // each press is refused
    EXPECT_EQ(not_kept, 1);
}

TEST(RememberedValuesWindow, RestoreDefaultsPutsTheShownPageBackAndIsOffOnTheStartPage) {
    QTemporaryDir dir;
    Session run(dir.path());
    fill(run);
    auto* restore = orvex::test::named_child<QAction>(run.window, "restorePageDefaultsAction");
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->text(), u("&D 恢复本页默认值"));
    EXPECT_FALSE(restore->isEnabled());

    run.press(balance_page, "按钮_多线固定IP负载均衡_生成7x");
    const QString script = run.window.page(balance_page)->output_box()->toPlainText();
    run.window.select_page(balance_page);
    ASSERT_TRUE(restore->isEnabled());
    // The question first: a no leaves the page and its script as they are.
    run.dialogs.answers = {answer::no};
    restore->trigger();
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].text, "恢复本页默认值? 本页填写的内容将丢失");
    EXPECT_EQ(run.dialogs.shown[0].style & 0xF, style::yes_no);
    EXPECT_EQ(run.rows(balance_page, balance_list), two_lines);
    EXPECT_EQ(run.window.page(balance_page)->output_box()->toPlainText(), script);

    run.dialogs.answers = {answer::yes};
    restore->trigger();
    EXPECT_EQ(run.text(balance_page, "编辑框_多线固定IP负载均衡_内网ip"), u("192.168.0.254"));
    EXPECT_EQ(run.text(balance_page, "编辑框_多线固定IP负载均衡_IP地址"), u("202.96.134.133"));
    EXPECT_TRUE(run.rows(balance_page, balance_list).isEmpty());
    EXPECT_TRUE(run.window.page(balance_page)->output_box()->toPlainText().isEmpty());  // the old script goes too
    // Only the shown page: the admin page keeps what was typed.
    EXPECT_EQ(run.text(admin_page, "编辑框_系统_用户名"), u("运维 admin=1"));
    // The file follows at once.
    EXPECT_FALSE(file_text(dir).contains("172.16.0.1"));
    Session next(dir.path());
    EXPECT_TRUE(next.rows(balance_page, balance_list).isEmpty());
    EXPECT_EQ(next.text(admin_page, "编辑框_系统_用户名"), u("运维 admin=1"));

    run.window.select_page(0);
    EXPECT_FALSE(restore->isEnabled());
}

// A mode box kept checked brings its fields back enabled, before and after
// the page's own start-up; restoring the defaults disables them again.
TEST(RememberedValuesWindow, QueueModeFieldsFollowTheirKeptBoxes) {
    QTemporaryDir dir;
    {
        Session first(dir.path());
        first.at<QCheckBox>(queues_page, "选择框_专业限速")->click();
        first.type(queues_page, "编辑框_突发下载时间", "5");
        first.window.close();
    }
    Session second(dir.path());
    const auto burst = [&] { return second.at<QLineEdit>(queues_page, "编辑框_突发下载时间"); };
    const auto time_field = [&] { return second.at<QLineEdit>(queues_page, "编辑框_开始小时"); };
    EXPECT_TRUE(second.at<QCheckBox>(queues_page, "选择框_专业限速")->isChecked());
    EXPECT_TRUE(burst()->isEnabled());
    EXPECT_EQ(burst()->text(), u("5"));
    second.window.page(queues_page)->start();
    EXPECT_TRUE(burst()->isEnabled());
    EXPECT_FALSE(time_field()->isEnabled());

    second.window.select_page(queues_page);
    second.dialogs.answers = {answer::yes};
    second.window.restore_page_defaults();
    EXPECT_FALSE(second.at<QCheckBox>(queues_page, "选择框_专业限速")->isChecked());
    EXPECT_FALSE(burst()->isEnabled());
    EXPECT_EQ(burst()->text(), u("3"));
}

}  // namespace
