#include "shell/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <functional>

#include "pages/common_actions.h"
#include "pages/registry.h"
#include "settings.h"
#include "shell/page_view.h"
#include "shell/start_guide.h"

#if __has_include("appearance/appearance.h")
#include "appearance/appearance.h"
#define ORVEX_HAS_APPEARANCE 1
#endif

namespace orvex::shell {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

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
    setWindowTitle(qs(settings::window_caption()));
    setMinimumSize(least_size);
    resize(least_size);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    container_ = new QStackedWidget(client);
    container_->setObjectName("pageContainer");
    auto* fill = new QVBoxLayout(client);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(container_);
    container_->setAutoFillBackground(true);
    QPalette teal = container_->palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    container_->setPalette(teal);

    container_->addWidget(build_start_page());
    for (const Page& page : pages::all_pages()) {
        auto* view = new PageView(page, *env_);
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
    select_page(0);
}

MainWindow::~MainWindow() = default;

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
    view->setProperty("address", settings::start_page_url);
    view->setOpenLinks(false);
    view->setHtml(start_guide_html());
    connect(view, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (const auto page = guide_link_page(link.toString())) select_page(*page);
    });
    auto* mail = new QLabel(settings::author_email, start);
    mail->setObjectName("authorEmailLink");
    mail->setGeometry(-130, 8, 120, 16);
    mail->hide();
    return start;
}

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

void MainWindow::build_menus() {
    using Handler = std::function<void()>;
    const auto to_page = [this](int n) -> Handler { return [this, n] { select_page(n); }; };
    Environment& env = *env_;
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, Handler>>>> menus = {
        {"&F.程序设置",
         {{"&S 外观配置", [this] { open_appearance(); }},
          {"&R 初始化界面", to_page(0)},
          {"&X 退出程序", [this] { close(); }}}},
        {"&S.系统",
         {{"&U 添加管理员帐号", to_page(1)}, {"&S 定时重启/关机", to_page(2)},
          {"&Q 其它系统优化/设置", to_page(3)}}},
        {"&I.安装",
         {{"&O 单线固定IP安装设置", to_page(4)}, {"&P 单线PPPOE拔号安装设置", to_page(5)},
          {"&R 多线固定IP负载安装设置", to_page(6)}, {"&F 多线固定IP分流安装设置", to_page(7)},
          {"&L 多线PPPOE负载安装设置", to_page(8)}, {"&S 多线PPPOE分流安装设置", to_page(9)},
          {"&T 双线固定IP电信网通安装设置", to_page(10)}}},
        {"&Q.限速",
         {{"Q& Queues常用限速", to_page(11)}, {"&P Pcq动态限速", to_page(12)},
          {"P& Pcq速体限速", to_page(13)}}},
        {"&F.防火墙",
         {{"&P Ping", to_page(14)}, {"&A ARP绑定(支持批量)", to_page(15)},
          {"&X 限制线程(TCP连接数)", to_page(16)}, {"&F 封锁软件类", to_page(17)},
          {"&D 端口映射", to_page(18)}, {"&O 封端口及封IP(支持批量)", to_page(19)},
          {"&C 封关键字及域名", to_page(20)}}},
        {"&V.VPN", {{"&P PPTP设置", to_page(21)}, {"&L L2TP设置", to_page(22)}}},
        {"&P.PPPOE",
         {{"&P PPPOE设置", to_page(23)}, {"&A 添加PPPOE帐号(支持批量)", to_page(24)},
          {"&D DDNS动态域名服务", to_page(25)}}},
        {"&D.路由工具",
         {{"&W Winbox登陆器", [&env] { common::start_winbox(env); }},
          {"&C 超级终端", [&env] { common::start_terminal(env); }},
          {"&T Telnet", [&env] { common::start_telnet(env); }}}},
        {"&H.帮助",
         {{"&F.我有新脚本要发布", [&env] { common::new_script_notice(env); }},
          {"&U.检查更新", [&env] { common::check_for_updates(env); }},
          {"&@.作者EMAIL", [&env] { common::mail_author(env); }},
          {"&Q.联系作者", [&env] { common::contact_author(env); }},
          {"&W.作者网站", [&env] { common::open_site(env); }},
          {"&A.关于本程序", [this] { about(); }}}},
    };
    for (const auto& [title, items] : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
        for (const auto& [caption, handler] : items)
            connect(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, handler);
    }
}

void MainWindow::open_appearance() {
#ifdef ORVEX_HAS_APPEARANCE
    appearance::open_window(this, QCoreApplication::applicationDirPath(), env_->dialogs);
#endif
}

void MainWindow::about() {
    gui_dialogs_.about(std::string("Orvex ") + settings::about_credit, settings::about_credit);
}

}  // namespace orvex::shell
