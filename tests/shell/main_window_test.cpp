#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "pages/common_actions.h"
#include "pages/registry.h"
#include "program_facts.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using orvex::shell::MainWindow;

namespace {

QMenu* menu_titled(MainWindow& w, const QString& title) {
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == title) return a->menu();
    return nullptr;
}

QAction* item(MainWindow& w, const QString& menu, const QString& caption) {
    QMenu* m = menu_titled(w, menu);
    if (!m) return nullptr;
    for (QAction* a : m->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

template <typename T>
T* find(MainWindow& w, const char* name) {
    return orvex::test::named_child<T>(w, name);
}

}  // namespace

TEST(MainWindow, HasCaptionResizableFromTodaysSizeAndNineMenus) {
    MainWindow w;
    // The caption names the release the window writes for: 7.X on a first start.
    EXPECT_EQ(w.windowTitle().toStdString(), "Orvex(RouterOS 7.X系列脚本) V2.2 综合修正版 orvex.example.org");
    EXPECT_EQ(w.size(), QSize(828, 655));
    EXPECT_EQ(w.minimumSize(), QSize(828, 655));
    EXPECT_GT(w.maximumSize().width(), 4000);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    QStringList titles;
    for (QAction* a : w.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&F.程序设置", "&S.系统", "&I.安装", "&Q.限速", "&W.防火墙", "&V.VPN",
                                   "&P.PPPOE", "&D.路由工具", "&H.帮助"}));
    EXPECT_NE(item(w, "&Q.限速", "&Q Queues常用限速"), nullptr);
    EXPECT_NE(item(w, "&Q.限速", "&C Pcq速体限速"), nullptr);
    EXPECT_NE(item(w, "&H.帮助", "&@.作者EMAIL"), nullptr);
    auto* container = find<QStackedWidget>(w, "pageContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->count(), static_cast<int>(orvex::pages::all_pages().size()) + 1);  // and the start page
    EXPECT_EQ(w.current_page(), 0);
}

// The page each menu item opens, menu by menu in menu order.
TEST(MainWindow, PageMenusListTheirItemsInOrderAndEachOpensItsPage) {
    const struct {
        QString menu;
        QStringList items;
        std::vector<std::string> pages;  // the captions of the pages they open
    } menus[] = {
        {"&S.系统", {"&U 添加管理员帐号", "&S 定时重启/关机", "&Q 其它系统优化/设置"},
         {"添加管理帐号", "定时重启/关机", "其它系统优化/设置"}},
        {"&I.安装",
         {"&O 单线固定IP安装设置", "&P 单线PPPOE拔号安装设置", "&R 多线固定IP负载安装设置",
          "&F 多线固定IP分流安装设置", "&L 多线PPPOE负载安装设置", "&S 多线PPPOE分流安装设置",
          "&T 双线固定IP电信网通安装设置"},
         {"单线固定IP安装设置", "单线PPPOE拔号安装设置", "多线固定IP负载安装设置", "多线固定IP分流安装设置",
          "多线PPPOE负载安装设置", "多线PPPOE分流安装设置", "双线固定IP电信网通安装设置"}},
        {"&Q.限速", {"&Q Queues常用限速", "&P Pcq动态限速", "&C Pcq速体限速"},
         {"queues常用限速", "pcq动态限速", "pcq速体限速"}},
        {"&W.防火墙",
         {"&P Ping", "&A ARP绑定(支持批量)", "&X 限制线程(TCP连接数)", "&F 封锁软件类", "&D 端口映射",
          "&O 封端口及封IP(支持批量)", "&C 封关键字及域名"},
         {"禁PING", "ARP绑定", "限制线程", "封锁软件类", "端口映射", "封端口及封IP", "封关键字及域名"}},
        {"&V.VPN", {"&P PPTP设置", "&L L2TP设置", "&W WireGuard设置"}, {"PPTP设置", "L2TP设置", "WireGuard设置"}},
        {"&P.PPPOE", {"&P PPPOE设置", "&A 添加PPPOE帐号(支持批量)", "&D DDNS动态域名服务"},
         {"PPPOE设置", "添加PPPOE帐号", "DDNS动态域名服务"}},
    };
    MainWindow w;
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu.toStdString());
        QMenu* menu = menu_titled(w, m.menu);
        ASSERT_NE(menu, nullptr);
        QStringList shown;
        for (QAction* a : menu->actions()) shown << a->text();
        EXPECT_EQ(shown, m.items);
        for (int k = 0; k < m.items.size() && k < shown.size(); ++k) {
            menu->actions()[k]->trigger();
            ASSERT_GT(w.current_page(), 0) << m.items[k].toStdString();
            EXPECT_EQ(w.page(w.current_page())->page().caption, m.pages[static_cast<std::size_t>(k)])
                << m.items[k].toStdString();
        }
    }
    item(w, "&F.程序设置", "&R 初始化界面")->trigger();
    EXPECT_EQ(w.current_page(), 0);
}

// Whatever the page list holds: each page's own menu item shows that page.
TEST(MainWindow, EveryPageOpensFromItsMenuItem) {
    MainWindow w;
    auto* container = find<QStackedWidget>(w, "pageContainer");
    ASSERT_NE(container, nullptr);
    for (const orvex::Page& page : orvex::pages::all_pages()) {
        SCOPED_TRACE(page.caption);
        QAction* a = item(w, QString::fromStdString(page.menu_item.menu), QString::fromStdString(page.menu_item.caption));
        ASSERT_NE(a, nullptr) << page.menu_item.menu << " / " << page.menu_item.caption;
        w.select_page(0);
        a->trigger();
        EXPECT_EQ(w.current_page(), page.index);
        EXPECT_EQ(container->currentWidget(), w.page(page.index));
        EXPECT_EQ(container->currentWidget()->objectName().toStdString(), "page_" + page.id);
        EXPECT_EQ(&w.page(page.index)->page(), &page);
        EXPECT_EQ(w.page(page.id), w.page(page.index));
    }
}

TEST(MainWindow, EveryControlCarriesItsNameAsObjectName) {
    MainWindow w;
    for (const orvex::Page& page : orvex::pages::all_pages()) {
        for (const orvex::Control& c : page.controls) {
            if (c.name.empty()) continue;
            EXPECT_NE(w.page(page.index)->findChild<QWidget*>(QString::fromStdString(c.name)), nullptr)
                << page.caption << " " << c.name;
        }
    }
}

TEST(MainWindow, GenerateFillsTheOutputBoxAndTypedTextStaysUntilNextGeneration) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow w(&dialogs);
    auto* out = find<QPlainTextEdit>(w, "编辑框_固定_安装_输出");
    ASSERT_NE(out, nullptr);
    out->setPlainText("my own notes");
    w.select_page("single_line_pppoe");
    w.select_page("single_line_static");
    EXPECT_EQ(out->toPlainText(), "my own notes");

    auto* lan = find<QLineEdit>(w, "编辑框_安装_内网网卡");
    lan->setText("  ether9 ");
    QTest::mouseClick(find<QPushButton>(w, "按钮_安装_生成2x"), Qt::LeftButton);
    const QString text = out->toPlainText();
    EXPECT_TRUE(text.startsWith("/ip address add address=192.168.0.254/255.255.255.0 interface=ether9\n"));
    EXPECT_TRUE(text.endsWith("new-mss=1440"));
    EXPECT_EQ(text.count('\n'), 5);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(MainWindow, CopyPutsTheExactTextOnTheClipboardAndShowsSuccess) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow w(&dialogs);
    QTest::mouseClick(find<QPushButton>(w, "按钮_pppoe_2x生成"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(w, "按钮74"), Qt::LeftButton);
    const QString clip = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(clip.startsWith("/ip address add address=192.168.0.254/255.255.255.0 interface=ether2 comment=lan\r\n"));
    EXPECT_TRUE(clip.endsWith("new-mss=1440\r\n"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "恭喜!");
}

// A press reads the output box as it stands: text typed after a generation,
// or a box cleared by hand, is what the next press sees, not the script last written.
TEST(MainWindow, CopyAfterEditingTheOutputBoxCopiesTheEditedText) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow w(&dialogs);
    auto* out = find<QPlainTextEdit>(w, "编辑框_pppoe_生成输出文本");
    ASSERT_NE(out, nullptr);
    QTest::mouseClick(find<QPushButton>(w, "按钮_pppoe_2x生成"), Qt::LeftButton);
    out->moveCursor(QTextCursor::End);
    QTest::keyClicks(out, "# mine");
    QTest::mouseClick(find<QPushButton>(w, "按钮74"), Qt::LeftButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("new-mss=1440\r\n# mine"));

    // A box cleared by hand has nothing to copy: the clipboard keeps what it had.
    QTest::mouseClick(find<QPushButton>(w, "按钮_pppoe_2x生成"), Qt::LeftButton);
    out->clear();
    QGuiApplication::clipboard()->setText("kept");
    dialogs.shown.clear();
    QTest::mouseClick(find<QPushButton>(w, "按钮74"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, orvex::common::nothing_to_copy_text);
}

// The real desktop: the program folder of the tests has no Tools/Winbox.exe
// nor Tools/hypertrm.exe, and a box says so.
TEST(MainWindow, AMissingToolSaysWhatCouldNotStartAndWhy) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow w(&dialogs);
    for (const char* name : {"按钮69", "按钮68"}) {
        dialogs.shown.clear();
        QTest::mouseClick(find<QPushButton>(w, name), Qt::LeftButton);
        ASSERT_EQ(dialogs.shown.size(), 1u) << name;
        EXPECT_EQ(dialogs.shown[0].title, orvex::common::not_started_title);
        EXPECT_NE(dialogs.shown[0].text.find("找不到程序文件"), std::string::npos) << dialogs.shown[0].text;
    }
}

TEST(MainWindow, RealMessageBoxesShowTitleAndTextAndReturnThePressedButton) {
    MainWindow w;
    QString seen_title, seen_text;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                seen_title = box->windowTitle();
                seen_text = box->text();
                box->button(QMessageBox::Cancel)->click();
            }
    });
    const int code = w.environment().dialogs.owned_message("text\r\nline", orvex::style::ok_cancel);
    EXPECT_EQ(seen_title, "Velmora Studio");
    EXPECT_EQ(seen_text, "text\nline");
    EXPECT_EQ(code, orvex::answer::cancel - 1);
}

// The space a larger window gives goes to the output box; the input group
// keeps its height, and every common button stays in view.
TEST(MainWindow, ALargerWindowGivesTheOutputBoxTheSpace) {
    MainWindow w;
    w.select_page("queues");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QPlainTextEdit* out = w.page("queues")->output_box();
    auto* input = orvex::test::named_child<QWidget>(*w.page("queues"), "inputGroup");
    const QSize small_out = out->size();
    const int small_input = input->height();
    EXPECT_GE(small_input, 380);  // the common buttons below take what they need
    EXPECT_GE(small_out.height(), 130);

    w.resize(1300, 950);
    QApplication::processEvents();
    // The input group takes back at most its own height; the rest goes to the box.
    EXPECT_LE(input->height(), 433);
    EXPECT_GE(out->height() - small_out.height(), (950 - 655) - (input->height() - small_input));
    EXPECT_GE(out->width(), small_out.width() + 470);
    EXPECT_EQ(out->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The box asks for the system's fixed font. Whether the face the machine
    // gives for it reports itself fixed-pitch varies (fontconfig's monospace
    // choice may not say so); what is asked for does not.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(out->font().family(), fixed.family());
    EXPECT_EQ(out->font().styleHint(), fixed.styleHint());

    for (QPushButton* b : out->parentWidget()->findChildren<QPushButton*>())
        if (!b->isHidden())  // the check's cancel shows only while a check runs
        EXPECT_TRUE(out->parentWidget()->rect().contains(b->geometry().translated(b->parentWidget()->pos())))
            << b->text().toStdString();

    QLabel* count = orvex::test::named_child<QLabel>(*w.page("queues"), "outputLineCount");
    EXPECT_EQ(count->text(), QString::fromUtf8("共 0 行"));
    out->setPlainText("a");
    EXPECT_EQ(count->text(), QString::fromUtf8("共 1 行"));
    out->setPlainText("a\nb\nc");
    EXPECT_EQ(count->text(), QString::fromUtf8("共 3 行"));
    out->clear();
    EXPECT_EQ(count->text(), QString::fromUtf8("共 0 行"));
}

// On a 1366x768 screen at 125 % the available area is smaller than today's
// size: the window then opens inside it, its menu bar on screen.
TEST(MainWindow, NeverOpensLargerThanTheAvailableArea) {
    MainWindow w;
    const QRect available(0, 0, 1093, 582);
    const QSize frame(16, 48);
    w.fit_to(available, frame);
    EXPECT_LE(w.width() + frame.width(), available.width());
    EXPECT_LE(w.height() + frame.height(), available.height());
    EXPECT_GE(w.pos().y(), 0);
    EXPECT_LE(w.minimumHeight(), w.height());

    MainWindow roomy;
    roomy.fit_to(QRect(0, 0, 1920, 1040), frame);
    EXPECT_EQ(roomy.size(), QSize(828, 655));
    EXPECT_EQ(roomy.minimumSize(), QSize(828, 655));
}

// The start page's guide names every page with a link that opens it.
TEST(MainWindow, StartPageGuideLinksOpenTheirPages) {
    MainWindow w;
    auto* guide = find<QTextBrowser>(w, "startPageView");
    ASSERT_NE(guide, nullptr);
    const QString text = guide->toPlainText();
    for (const char* part : {"RouterOS", "2.9.X", "3.X", "6.X", "7.X", "Alt", "Tab"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    for (const orvex::Page& page : orvex::pages::all_pages()) {  // every page, WireGuard too
        EXPECT_TRUE(guide->toHtml().contains(QString::fromStdString("page:" + page.id + "\""))) << page.id;
        EXPECT_TRUE(text.contains(QString::fromStdString(page.caption))) << page.id;
    }
    w.select_page(0);
    emit guide->anchorClicked(QUrl("page:pcq_dynamic"));
    EXPECT_EQ(w.current_page(), w.page("pcq_dynamic")->page().index);
    EXPECT_EQ(w.page("pcq_dynamic")->page().caption, "pcq动态限速");
    // Neither an index nor an unknown id opens a page.
    for (const char* link : {"page:12", "page:99", "page:PCQ_dynamic", "http://127.0.0.1/"}) {
        emit guide->anchorClicked(QUrl(link));
        EXPECT_EQ(w.current_page(), w.page("pcq_dynamic")->page().index) << link;
    }
}

// "保存脚本" and Ctrl+S write the output box, CR LF and UTF-8, to the file chosen.
TEST(MainWindow, SaveScriptWritesTheOutputBoxToTheChosenFile) {
    orvex::test::RecordingDialogs dialogs;
    MainWindow w(&dialogs);
    QTemporaryDir dir;
    const QString path = dir.filePath("script.rsc");
    QString suggested;
    w.page("single_line_static")->set_file_chooser([&](const QString& s) { suggested = s; return path; });
    w.select_page("single_line_static");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    QTest::mouseClick(find<QPushButton>(w, "按钮_安装_生成2x"), Qt::LeftButton);
    QPlainTextEdit* out = w.page("single_line_static")->output_box();
    out->moveCursor(QTextCursor::End);
    out->insertPlainText(QString::fromUtf8("# 备注"));
    QTest::mouseClick(orvex::test::named_child<QPushButton>(*w.page("single_line_static"), "saveScriptButton"), Qt::LeftButton);
    EXPECT_TRUE(suggested.endsWith(".rsc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("/ip address add address=192.168.0.254/255.255.255.0 interface=ether2\r\n"));
    EXPECT_TRUE(bytes.endsWith("new-mss=1440# \xE5\xA4\x87\xE6\xB3\xA8"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    file.close();
    ASSERT_EQ(dialogs.shown.size(), 1u);  // where it went
    EXPECT_EQ(dialogs.shown[0].text, "脚本已保存到 " + path.toStdString());

    // Ctrl+S saves too; an empty box saves nothing and says so.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    out->setPlainText("one\ntwo");
    out->setFocus();
    QTest::keyClick(out, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "one\r\ntwo");
    file.close();
    out->clear();
    QTest::keyClick(out, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].text.rfind("输出框中没有脚本", 0), 0u);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "one\r\ntwo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"script.rsc"});  // no temporary left
}
