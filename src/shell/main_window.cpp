#include "shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QCoreApplication>
#include <QKeySequence>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "appearance/appearance.h"
#include "pages/common_actions.h"
#include "pages/registry.h"
#include "pages/remembered_values.h"
#include "platform/whole_file.h"
#include "platform/qt_text.h"
#include "program_facts.h"
#include "shell/focus_ring.h"
#include "shell/page_view.h"
#include "shell/start_guide.h"


namespace orvex::shell {

namespace {

using platform::qs;

// "release=7.X" in the window's section of the values file.
constexpr const char* release_setting = "release";

// The caption names the release the window writes for.
QString caption_for(gen::Family release) {
    std::string caption = program_facts::window_caption();
    const std::string shared = "2.9.X/3.X系列通用脚本";
    if (const auto at = caption.find(shared); at != std::string::npos)
        caption.replace(at, shared.size(), std::string(gen::family_label(release)) + "系列脚本");
    return qs(caption);
}

Date today_from_clock() {
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

}  // namespace

MainWindow::MainWindow(Dialogs* dialogs, Desktop* desktop, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    gui_dialogs_.set_owner(this);
    env_ = std::make_unique<Environment>(Environment{
        dialogs ? *dialogs : static_cast<Dialogs&>(gui_dialogs_),
        desktop ? *desktop : static_cast<Desktop&>(gui_desktop_), random_, today_from_clock,
        QCoreApplication::applicationDirPath().toStdString()});

    setObjectName("mainWindow");
    setWindowTitle(qs(program_facts::window_caption()));
    setMinimumSize(least_size);
    resize(least_size);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    container_ = new QStackedWidget(client);
    container_->setObjectName("pageContainer");
    auto* fill = new QVBoxLayout(client);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(build_notice_bar());
    fill->addWidget(container_);
    container_->setAutoFillBackground(true);
    QPalette teal = container_->palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    container_->setPalette(teal);

    container_->addWidget(build_start_page());
    for (const Page& page : pages::all_pages()) {
        auto* view = new PageView(page, *env_);
        connect(view, &PageView::pressed, this, [this] { write_remembered(); });
        pages_.push_back(view);
        container_->addWidget(view);
    }
    build_menus();
    // One Ctrl+S for the window: it saves the page in view.
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    addAction(save);
    connect(save, &QAction::triggered, this, [this] {
        if (PageView* view = page(current_page())) view->save_script();
    });
    choose_release(release_);
    share_splitter();
    gui_desktop_.set_save_folder(&save_folder_);
    for (PageView* view : pages_) view->set_save_folder(&save_folder_);
    new FocusRing(this);
    select_page(0);
}

MainWindow::~MainWindow() = default;

void MainWindow::choose_release(gen::Family release) {
    release_ = release;
    setWindowTitle(caption_for(release));
    for (PageView* view : pages_) view->show_release(release);
    for (const auto& [family, action] : release_actions_) action->setChecked(family == release);
}

void MainWindow::add_release_menu(QMenu* program) {
    QMenu* menu = new QMenu(QStringLiteral("&V 目标RouterOS版本"), program);
    menu->setObjectName("releaseMenu");
    program->insertMenu(program->actions().front(), menu);
    auto* group = new QActionGroup(menu);
    for (const gen::Family family : gen::all_families) {
        const std::string label(gen::family_label(family));
        QAction* action = menu->addAction(qs("RouterOS " + label));
        action->setObjectName(qs("releaseAction_" + label));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, family] {
            choose_release(family);
            write_remembered();
        });
        release_actions_.emplace_back(family, action);
    }
}

QString MainWindow::remembered_path() const {
    return QDir(QString::fromStdString(env_->run_directory)).filePath(QString::fromUtf8(remembered::file_name));
}

std::vector<PageState> MainWindow::read_pages() const {
    std::vector<PageState> states;
    for (const PageView* view : pages_) states.push_back(view->read());
    return states;
}

// A file that is missing, too large or not a regular file leaves every page
// at its defaults; all but a missing one is said, once. A link is not
// followed: the window writes the file itself, never a link.
void MainWindow::remember_values() {
    if (remembering_) return;
    remembering_ = true;
    env_->keep_folder = env_->run_directory;  // the WireGuard keys stay in the same folder
    // A quit that closes no window (a session ending) still keeps the values.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        write_remembered();
        write_window_state();
    });
    restore_window_state();
    const QString path = remembered_path();
    const platform::FileRead file =
        QFileInfo(path).isSymLink()
            ? platform::FileRead{{}, platform::ReadProblem::not_regular}
            : platform::read_regular_file(path, static_cast<qint64>(remembered::max_file_bytes));
    if (file.problem == platform::ReadProblem::missing) return;
    if (file.problem != platform::ReadProblem::none) {
        tell_not_kept(file.problem == platform::ReadProblem::too_large
                          ? "程序目录下的 fields.ini 太大,不是本程序写的,各页的值未读取也不会保存。请删除它。"
                          : "程序目录下的 fields.ini 不是可读的普通文件,各页的值未读取也不会保存。请删除它。");
        return;
    }
    std::vector<PageState> states = read_pages();
    const std::string_view text(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size()));
    remembered::apply_text(text, states);
    for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->show_values(states[i]);
    if (const auto kept = remembered::setting(text, release_setting))
        for (const gen::Family family : gen::all_families)
            if (*kept == gen::family_label(family)) choose_release(family);
}

// What cannot be kept is said once a run, as the appearance window says it
// of its file; a value no page could take back is said before it is lost.
bool MainWindow::write_remembered() const {
    if (!remembering_) return false;
    const std::vector<PageState> states = read_pages();
    for (const PageState& state : states) {
        const Page& page = state.page();
        for (std::size_t i = 0; i < page.controls.size(); ++i) {
            if (remembered::control_key(page.controls[i]).empty()) continue;
            if (const auto problem = value_problem(page.controls[i], state.at(static_cast<int>(i)).text)) {
                tell_not_kept("这个值不能保存到程序目录下的 fields.ini,下次启动时不会恢复：\r\n" + *problem);
                break;
            }
        }
    }
    const std::pair<std::string, std::string> settings[] = {
        {release_setting, std::string(gen::family_label(release_))}};
    const std::string text = remembered::to_text(states) + remembered::settings_text(settings);
    const bool written = text.size() <= remembered::max_file_bytes &&
                         platform::write_whole_file(remembered_path(),
                                                    QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!written)
        tell_not_kept("各页的值未能保存：无法写入程序目录下的 fields.ini(它不是普通文件、只读或磁盘已满)。");
    return written;
}

void MainWindow::tell_not_kept(const std::string& why) const {
    if (told_not_kept_) return;
    told_not_kept_ = true;
    env_->dialogs.message(why, standard_title, style::icon_warning);
}

void MainWindow::restore_page_defaults() {
    PageView* view = page(current_page());
    if (!view) return;
    if (env_->dialogs.message(restore_question, "恢复本页默认值", style::yes_no | style::icon_question) != answer::yes)
        return;
    view->restore_defaults();
    write_remembered();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    write_remembered();
    write_window_state();
    QMainWindow::closeEvent(event);
}

QWidget* MainWindow::build_start_page() {
    auto* start = new QWidget;
    start->setObjectName("page_0");
    auto* group = new QGroupBox;
    auto* view = new QTextBrowser;
    view->setObjectName("startPageView");
    auto* inside = new QVBoxLayout(group);
    inside->setContentsMargins(6, 6, 6, 6);
    inside->addWidget(view);
    auto* outer = new QVBoxLayout(start);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(group);
    view->setProperty("address", program_facts::start_page_url);
    view->setOpenLinks(false);
    view->setHtml(start_guide_html());
    connect(view, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (const auto page = guide_link_page(link.toString())) select_page(*page);
    });
    auto* mail = new QLabel(program_facts::author_email, start);
    mail->setObjectName("authorEmailLink");
    mail->setGeometry(-130, 8, 120, 16);
    mail->hide();
    return start;
}

QLabel* MainWindow::build_notice_bar() {
    notice_bar_ = new QLabel;
    notice_bar_->setObjectName("noticeBar");
    // The server's text is shown as it is written, never read as markup.
    notice_bar_->setTextFormat(Qt::PlainText);
    notice_bar_->setWordWrap(true);
    notice_bar_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_bar_->setContentsMargins(6, 3, 6, 3);
    // A long notice must not push the pages off the window: a few lines show,
    // all of it in the tooltip.
    notice_bar_->setMaximumHeight(notice_bar_->fontMetrics().lineSpacing() * 4 + 6);
    notice_bar_->setStyleSheet("QLabel#noticeBar { background: rgb(255, 255, 225); color: rgb(0, 0, 0); }");
    notice_bar_->hide();
    return notice_bar_;
}

void MainWindow::show_notice(const std::string& notice) {
    notice_bar_->setText(platform::to_widget_text(notice));
    notice_bar_->setToolTip(notice_bar_->text());
    notice_bar_->setVisible(!notice_bar_->text().trimmed().isEmpty());
}

QString MainWindow::notice() const { return notice_bar_->text(); }

void MainWindow::fit_to(const QRect& available, const QSize& frame) {
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    setMinimumSize(least_size.boundedTo(room));
    resize(size().boundedTo(room).expandedTo(minimumSize()));
    const QRect outer(QPoint(0, 0), size() + frame);
    move(available.center() - outer.center());
}

int MainWindow::current_page() const { return container_->currentIndex(); }

void MainWindow::select_page(int index) {
    if (index != container_->currentIndex()) container_->setCurrentIndex(index);
}

PageView* MainWindow::page(int index) const {
    return index >= 1 && index <= static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(index - 1)]
                                                                  : nullptr;
}

PageView* MainWindow::page(const std::string& id) const {
    const auto view = std::find_if(pages_.begin(), pages_.end(), [&](const PageView* v) { return v->page().id == id; });
    return view == pages_.end() ? nullptr : *view;
}

void MainWindow::select_page(const std::string& id) {
    if (PageView* view = page(id)) container_->setCurrentWidget(view);
}

void MainWindow::build_menus() {
    using Items = std::vector<std::pair<const char*, std::function<void()>>>;
    const auto add_menu = [this](const char* title, const Items& items) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
        for (const auto& [caption, handler] : items)
            connect(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, handler);
        return menu;
    };
    Environment& env = *env_;
    QMenu* program = add_menu("&F.程序设置", {{"&S 外观配置", [this] { open_appearance(); }},
                                             {"&R 初始化界面", [this] { select_page(0); }},
                                             {"&X 退出程序", [this] { close(); }}});
    auto* restore = new QAction(QStringLiteral("&D 恢复本页默认值"), program);
    restore->setObjectName("restorePageDefaultsAction");
    program->insertAction(program->actions().back(), restore);  // above the exit item
    connect(restore, &QAction::triggered, this, &MainWindow::restore_page_defaults);
    add_release_menu(program);
    // The start page has no values to restore.
    restore->setEnabled(false);
    connect(container_, &QStackedWidget::currentChanged, restore, [restore](int index) { restore->setEnabled(index > 0); });
    add_page_menus();
    add_menu("&D.路由工具", {{"&W Winbox登陆器", [&env] { common::start_winbox(env); }},
                            {"&C 超级终端", [&env] { common::start_terminal(env); }},
                            {"&T Telnet", [&env] { common::start_telnet(env); }}});
    add_menu("&H.帮助", {{"&F.我有新脚本要发布", [&env] { common::new_script_notice(env); }},
                        {"&U.检查更新", [&env] { common::check_for_updates(env); }},
                        {"&@.作者EMAIL", [&env] { common::mail_author(env); }},
                        {"&Q.联系作者", [&env] { common::contact_author(env); }},
                        {"&W.作者网站", [&env] { common::open_site(env); }},
                        {"&A.关于本程序", [this] { about(); }}});
}

// One menu per menu title the pages name, in the order the titles first
// appear in the page list; each page's item opens it.
void MainWindow::add_page_menus() {
    std::vector<std::pair<std::string, QMenu*>> menus;
    for (const PageView* view : pages_) {
        const MenuItem& item = view->page().menu_item;
        auto known = std::find_if(menus.begin(), menus.end(), [&](const auto& m) { return m.first == item.menu; });
        if (known == menus.end()) known = menus.insert(menus.end(), {item.menu, menuBar()->addMenu(qs(item.menu))});
        connect(known->second->addAction(qs(item.caption)), &QAction::triggered, this,
                [this, id = view->page().id] { select_page(id); });
    }
}

void MainWindow::open_appearance() {
    appearance::open_window(this, QCoreApplication::applicationDirPath(), env_->dialogs);
}

void MainWindow::about() {
    gui_dialogs_.about(std::string("关于 Orvex"), about_text());
}

std::string MainWindow::about_text() {
    return std::string("Orvex 版本 ") + program_facts::program_version + "\r\n" + program_facts::about_credit;
}

// Every page shows the line between its groups where the user last put it.
void MainWindow::share_splitter() {
    for (PageView* view : pages_)
        connect(view->splitter(), &QSplitter::splitterMoved, this, [this, view] {
            const QList<int> sizes = view->splitter()->sizes();
            for (PageView* other : pages_)
                if (other != view) other->splitter()->setSizes(sizes);
        });
}

QString MainWindow::window_state_path() const {
    return QDir(QString::fromStdString(env_->run_directory)).filePath(QString::fromUtf8(window_state_file));
}

// The window's place and size, the line between the groups and the folder
// the save dialogs last used: how the user left the window.
void MainWindow::restore_window_state() {
    const QSettings kept(window_state_path(), QSettings::IniFormat);
    if (const QByteArray geometry = kept.value("window/geometry").toByteArray(); !geometry.isEmpty())
        kept_geometry_ = restoreGeometry(geometry);
    const QList<QVariant> sizes = kept.value("window/splitter").toList();
    if (sizes.size() == 2 && !pages_.empty()) {
        const QList<int> split{sizes[0].toInt(), sizes[1].toInt()};
        if (split[0] > 0 && split[1] > 0)
            for (PageView* view : pages_) view->splitter()->setSizes(split);
    }
    save_folder_ = kept.value("window/save_folder").toString();
}

void MainWindow::write_window_state() const {
    if (!remembering_) return;
    QSettings kept(window_state_path(), QSettings::IniFormat);
    kept.setValue("window/geometry", saveGeometry());
    if (!pages_.empty()) {
        const QList<int> split = pages_.front()->splitter()->sizes();
        kept.setValue("window/splitter", QVariantList{split.value(0), split.value(1)});
    }
    kept.setValue("window/save_folder", save_folder_);
    kept.sync();
}

}  // namespace orvex::shell
