// The window as a keyboard and mouse user meets it: Tab out of the output
// box, Return on a button, a new script shown from its start, the change
// summary beside it, the save dialog's proposal, the WireGuard keys kept,
// the focus ring, distinct mnemonics, the About box and Qt's own dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QFileInfo>
#include <QTreeWidget>
#include <cmath>
#include <sys/stat.h>

#include "pages/wireguard_key_store.h"
#include "program_facts.h"
#include "shell/focus_ring.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "shell/qt_translations.h"
#include "support/page_driver.h"
#include "support/widget_lookup.h"

namespace {

using namespace orvex;
using shell::MainWindow;
using test::named_child;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr const char* balance_list = "超级列表框_多线固定IP负载发装列表";
constexpr const char* balance_7x = "按钮_多线固定IP负载均衡_生成7x";
constexpr const char* balance_output = "编辑框_多线固定IP负载均衡安装设置_输出";

// Two lines on page 6, ready for a press.
void two_lines(test::PageDriver& p) {
    p.type("编辑框_多线固定IP负载均衡_IP地址", "1.1.1.2");
    p.type("编辑框_多线固定IP负载均衡_连接网卡", "ether2");
    p.press("按钮_多线固定IP负载均衡_添加帐号");
    p.type("编辑框_多线固定IP负载均衡_IP地址", "2.2.2.2");
    p.type("编辑框_多线固定IP负载均衡_连接网卡", "ether3");
    p.press("按钮_多线固定IP负载均衡_添加帐号");
    ASSERT_EQ(p.find<QTreeWidget>(balance_list)->topLevelItemCount(), 2);
}

TEST(WindowKeyboard, TabLeavesTheOutputBoxAndReturnPressesAButton) {
    test::PageDriver p("multi_line_static_balance");
    two_lines(p);
    p.window.select_page("multi_line_static_balance");
    p.window.show();
    p.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
    auto* box = p.find<QPlainTextEdit>(balance_output);
    auto* press_7x = p.find<QPushButton>(balance_7x);

    // Return on the focused 7.X button writes the script.
    press_7x->setFocus();
    QTest::keyClick(press_7x, Qt::Key_Return);
    const QString script = box->toPlainText();
    ASSERT_FALSE(script.isEmpty());
    // Space does too, once the box is emptied.
    box->clear();
    QTest::keyClick(press_7x, Qt::Key_Space);
    EXPECT_EQ(box->toPlainText(), script);

    // Tab and Shift+Tab move out of the box; the script keeps its text.
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->toPlainText(), script);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->toPlainText(), script);
}

TEST(WindowKeyboard, TheFocusRingSurroundsTheFocusedWidgetAndStandsOutOnEverySkin) {
    test::PageDriver p("multi_line_static_balance");
    p.window.select_page("multi_line_static_balance");
    p.window.show();
    p.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
    auto* ring = named_child<shell::FocusRing>(p.window, "focusRing");
    auto* field = p.find<QLineEdit>("编辑框_多线固定IP负载均衡_IP地址");
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(ring->target(), field);
    ASSERT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->parentWidget(), field->parentWidget());
    const QRect around = field->geometry();
    EXPECT_LE(ring->geometry().left(), around.left() - 2 * shell::focus_band_px);
    EXPECT_GE(ring->geometry().right(), around.right() + 2 * shell::focus_band_px);
    // Its pixels: the dark band outside, the bright one inside, the field itself left alone.
    const QImage drawn = ring->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2), shell::focus_dark);
    EXPECT_EQ(drawn.pixelColor(shell::focus_band_px, drawn.height() / 2), shell::focus_bright);
    EXPECT_FALSE(ring->mask().contains(ring->rect().center()));

    auto* press_7x = p.find<QPushButton>(balance_7x);
    press_7x->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ring->target(), press_7x);

    // One of the two bands stands out (contrast 3:1) on the plain window and
    // on every colour a shipped skin paints its window, buttons and fields.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    std::vector<std::pair<QString, QColor>> grounds;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        grounds.emplace_back("plain", QApplication::palette().color(role));
    // The shipped skins, as the build lays them out beside the program.
    const QDir skins(QFileInfo(QStringLiteral(ORVEX_APP_PATH)).dir().filePath("skins"));
    const QStringList files = skins.entryList({"*.she"});
    ASSERT_GE(files.size(), 4);
    for (const QString& file : files) {
        QFile skin(skins.filePath(file));
        ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(skin.readAll());
        for (const char* role : {"Window", "Button", "Base"}) {
            const auto m = QRegularExpression(u("(?m)^%1\\s*=\\s*(#[0-9a-fA-F]{6})").arg(QLatin1String(role))).match(text);
            grounds.emplace_back(file + " " + role, QColor(m.captured(1)));
        }
    }
    for (const auto& [where, ground] : grounds) {
        ASSERT_TRUE(ground.isValid()) << where.toStdString();
        EXPECT_GE(std::max(contrast(shell::focus_dark, ground), contrast(shell::focus_bright, ground)), 3.0)
            << where.toStdString() << " " << ground.name().toStdString();
    }
}

TEST(WindowMenus, EveryMenuAndItemHasItsOwnMnemonic) {
    MainWindow w;
    const auto mnemonic = [](const QString& text) {
        const qsizetype at = text.indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
    };
    QList<QChar> titles;
    for (QAction* menu_action : w.menuBar()->actions()) {
        const QChar key = mnemonic(menu_action->text());
        EXPECT_FALSE(key.isNull()) << menu_action->text().toStdString();
        EXPECT_FALSE(titles.contains(key)) << menu_action->text().toStdString();
        titles << key;
        QList<QChar> items;
        for (QAction* item : menu_action->menu()->actions()) {
            if (item->isSeparator()) continue;
            const QChar k = mnemonic(item->text());
            EXPECT_FALSE(k.isNull()) << item->text().toStdString();
            EXPECT_FALSE(items.contains(k)) << menu_action->text().toStdString() << ": " << item->text().toStdString();
            items << k;
        }
    }
}

TEST(WindowOutputBox, ANewScriptShowsFromItsFirstLineAndCountsItsLines) {
    test::PageDriver p("multi_line_static_balance");
    two_lines(p);
    p.window.select_page("multi_line_static_balance");
    p.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
    auto* box = p.find<QPlainTextEdit>(balance_output);
    auto* count = named_child<QLabel>(*p.page, "outputLineCount");
    // A long last line and many lines, as an earlier script left the box.
    box->setPlainText(QString("line\n").repeated(200) + QString(400, 'x'));
    box->moveCursor(QTextCursor::End);
    ASSERT_GT(box->verticalScrollBar()->value(), 0);
    ASSERT_GT(box->horizontalScrollBar()->value(), 0);

    p.press(balance_7x);
    const QString script = box->toPlainText();
    ASSERT_TRUE(script.endsWith('\n'));
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(box->textCursor().position(), 0);
    const int lines = static_cast<int>(script.count('\n'));  // every line ends with its break
    EXPECT_EQ(count->text(), u("共 %1 行").arg(lines));

    // Typed text: a last line without a break counts, an empty box is none.
    box->setPlainText("a\nb");
    EXPECT_EQ(count->text(), u("共 2 行"));
    box->setPlainText("a\nb\n");
    EXPECT_EQ(count->text(), u("共 2 行"));
    box->clear();
    EXPECT_EQ(count->text(), u("共 0 行"));
}

// The summary beside the box follows a press and then the user's edits.
TEST(WindowOutputBox, TheChangeSummaryFollowsTheBox) {
    test::PageDriver p("multi_line_static_balance");
    two_lines(p);
    auto* summary = p.page->change_summary_box();
    ASSERT_EQ(summary, named_child<QPlainTextEdit>(*p.page, "changeSummary"));
    p.press(balance_7x);
    QTRY_VERIFY(summary->toPlainText().contains(u("路由: 新增")));
    EXPECT_TRUE(summary->toPlainText().contains(u("防火墙NAT: 新增 2 条"))) << summary->toPlainText().toStdString();

    auto* box = p.find<QPlainTextEdit>(balance_output);
    box->setPlainText("/system reset-configuration\n/ip route add gateway=1.1.1.1\n");
    QTRY_COMPARE(summary->toPlainText(),
                 u("这个脚本会:\n警告: 第 1 行清空路由器的全部配置 (reset-configuration)\n路由: 新增 1 条"));
    box->clear();
    QTRY_COMPARE(summary->toPlainText(), QString());
}

// "保存脚本": the page and the release in the proposed name, in the folder
// used last (kept for the next run), ".rsc" added, and where it went said.
TEST(WindowSaving, TheSaveDialogProposesCaptionAndReleaseAndAddsTheExtension) {
    QTemporaryDir program, elsewhere;
    QString last_folder;
    {
        test::RecordingDialogs dialogs;
        MainWindow window{&dialogs};
        window.environment().run_directory = program.path().toStdString();
        window.remember_values();
        shell::PageView* page = window.page("multi_line_pppoe_balance");
        const auto type = [&](const char* name, const char* text) {
            named_child<QLineEdit>(*page, u(name))->setText(u(text));
        };
        type("编辑框_pppoe多线负载均衡_ADSL帐号", "a1");
        type("编辑框_pppoe多线负载均衡_ADSL密码", "secret-1");  // the page ships none
        named_child<QPushButton>(*page, "按钮__pppoe多线负载均衡_添加帐号")->click();
        type("编辑框_pppoe多线负载均衡_ADSL帐号", "a2");
        type("编辑框_pppoe多线负载均衡_连接网卡", "ether3");
        named_child<QPushButton>(*page, "按钮__pppoe多线负载均衡_添加帐号")->click();
        named_child<QPushButton>(*page, "按钮__pppoe多线负载均衡_7x生成")->click();
        ASSERT_FALSE(page->output_box()->toPlainText().isEmpty());

        QString proposed;
        page->set_file_chooser([&](const QString& suggested) {
            proposed = suggested;
            return elsewhere.filePath("lines");  // typed without an extension
        });
        named_child<QPushButton>(*page, "saveScriptButton")->click();
        EXPECT_EQ(proposed, QDir(program.path()).filePath(u("多线PPPOE负载-7X.rsc")));
        QFile saved(elsewhere.filePath("lines.rsc"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().contains("/interface pppoe-client add"));
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().text, "脚本已保存到 " + elsewhere.filePath("lines.rsc").toStdString());

        // The next save starts where the last one went; the 2.9.X script is named so.
        named_child<QPushButton>(*page, "按钮__pppoe多线负载均衡_2x生成")->click();
        page->set_file_chooser([&](const QString& suggested) {
            proposed = suggested;
            return QString();  // cancelled
        });
        named_child<QPushButton>(*page, "saveScriptButton")->click();
        EXPECT_EQ(proposed, QDir(elsewhere.path()).filePath(u("多线PPPOE负载-2.9X.rsc")));
        window.close();
    }
    // Kept between runs.
    test::RecordingDialogs dialogs;
    MainWindow next{&dialogs};
    next.environment().run_directory = program.path().toStdString();
    next.remember_values();
    EXPECT_EQ(next.save_folder(), elsewhere.path());
}

// The window's place and size, maximised or not, and the one splitter
// position all pages share come back in the next run.
TEST(WindowState, SizePlaceAndSplitterAreKept) {
    QTemporaryDir program;
    QList<int> sizes;
    QSize size;
    {
        MainWindow window;
        window.environment().run_directory = program.path().toStdString();
        window.remember_values();
        window.resize(900, 700);
        size = window.size();
        window.setWindowState(Qt::WindowMaximized);
        window.select_page("multi_line_static_balance");
        QSplitter* split = window.page("multi_line_static_balance")->splitter();
        split->setSizes({250, 400});
        emit split->splitterMoved(250, 1);
        sizes = split->sizes();
        EXPECT_EQ(window.page("multi_line_pppoe_split")->splitter()->sizes().value(0), sizes.value(0));  // every page follows
        window.close();
    }
    QSettings kept(QDir(program.path()).filePath(MainWindow::window_state_file), QSettings::IniFormat);
    EXPECT_FALSE(kept.value("window/geometry").toByteArray().isEmpty());
    MainWindow next;
    next.environment().run_directory = program.path().toStdString();
    next.remember_values();
    EXPECT_TRUE(next.kept_geometry());
    EXPECT_TRUE(next.windowState() & Qt::WindowMaximized);
    // A screen too small for the size makes Qt fit the window to it.
    if (next.screen()->availableGeometry().size().boundedTo(size) == size) EXPECT_EQ(next.normalGeometry().size(), size);
    EXPECT_EQ(next.page("keyword_blocking")->splitter()->sizes().value(0), sizes.value(0));
}

TEST(WindowAbout, TheAboutBoxShowsTheVersion) {
    EXPECT_NE(MainWindow::about_text().find(std::string("版本 ") + program_facts::program_version), std::string::npos);
}

// Qt's own buttons in Chinese once its translation is loaded, as at start.
TEST(WindowTranslations, QtsOwnButtonsReadInChinese) {
    QTranslator* translator = shell::install_qt_translations(*qApp);
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm neither beside the program nor in Qt's translations";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u("取消"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// WireGuard: a second press with one more client keeps the router's key and
// the first three clients' keys; a restart keeps them all; the file is the
// owner's only; "重新生成全部密钥" asks, then changes every key.
TEST(WindowWireGuard, KeysStayAcrossAPressAndARestart) {
    QTemporaryDir program;
    const auto public_keys = [](const QString& script) {
        QStringList keys;
        const QRegularExpression key(u("public-key=\"([^\"]+)\""));
        for (auto m = key.globalMatch(script); m.hasNext();) keys << m.next().captured(1);
        return keys;
    };
    const auto router_key = [](const QString& script) {
        return QRegularExpression(u("private-key=\"([^\"]+)\"")).match(script).captured(1);
    };
    QStringList first, second;
    QString router;
    {
        test::RecordingDialogs dialogs;
        MainWindow window{&dialogs};
        window.environment().run_directory = program.path().toStdString();
        window.remember_values();
        shell::PageView* page = window.page("wireguard");
        auto* press = named_child<QPushButton>(*page, "按钮_WireGuard_生成7x");
        press->click();
        first = public_keys(page->output_box()->toPlainText());
        router = router_key(page->output_box()->toPlainText());
        ASSERT_EQ(first.size(), 3);
        ASSERT_FALSE(router.isEmpty());
        named_child<QLineEdit>(*page, "编辑框_WireGuard_客户端数量")->setText("4");
        press->click();
        second = public_keys(page->output_box()->toPlainText());
        ASSERT_EQ(second.size(), 4);
        EXPECT_EQ(second.mid(0, 3), first);
        EXPECT_FALSE(first.contains(second[3]));
        EXPECT_EQ(router_key(page->output_box()->toPlainText()), router);
        EXPECT_TRUE(dialogs.shown.empty());
        window.close();
    }
    const QString file = QDir(program.path()).filePath(wireguard_store::file_name);
    struct stat info {};
    ASSERT_EQ(::stat(file.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    QFile fields(QDir(program.path()).filePath("fields.ini"));
    ASSERT_TRUE(fields.open(QIODevice::ReadOnly));
    EXPECT_FALSE(fields.readAll().contains(router.toLatin1()));  // never among the remembered values

    test::RecordingDialogs dialogs;
    MainWindow next{&dialogs};
    next.environment().run_directory = program.path().toStdString();
    next.remember_values();
    shell::PageView* page = next.page("wireguard");
    ASSERT_EQ(named_child<QLineEdit>(*page, "编辑框_WireGuard_客户端数量")->text(), "4");
    named_child<QLineEdit>(*page, "编辑框_WireGuard_客户端数量")->setText("2");  // two phones leave
    named_child<QPushButton>(*page, "按钮_WireGuard_生成7x")->click();
    EXPECT_EQ(public_keys(page->output_box()->toPlainText()), second.mid(0, 2));
    EXPECT_EQ(router_key(page->output_box()->toPlainText()), router);

    auto* renew = named_child<QPushButton>(*page, "按钮_WireGuard_重新生成密钥");
    dialogs.answers = {answer::no};
    renew->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].style & 0xF, style::yes_no);
    EXPECT_EQ(public_keys(page->output_box()->toPlainText()), second.mid(0, 2));
    dialogs.answers = {answer::yes};
    renew->click();
    const QStringList renewed = public_keys(page->output_box()->toPlainText());
    ASSERT_EQ(renewed.size(), 2);
    EXPECT_NE(renewed[0], second[0]);
    EXPECT_NE(renewed[1], second[1]);
    EXPECT_NE(router_key(page->output_box()->toPlainText()), router);
    // What the file now holds is what the script uses.
    const wireguard_store::Kept kept = wireguard_store::read(program.path().toStdString());
    EXPECT_EQ(QString::fromStdString(kept.router_private), router_key(page->output_box()->toPlainText()));
    ASSERT_EQ(kept.clients.size(), 2u);
    EXPECT_EQ(QString::fromStdString(kept.clients[1].public_key), renewed[1]);
}

}  // namespace
