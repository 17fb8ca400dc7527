#include "shell/startup.h"

#include <QComboBox>
#include <QFileInfo>
#include <cmath>
#include <memory>

#include "appearance/appearance.h"
#include "appearance/settings_file.h"
#include "pages/common_actions.h"
#include "pages/registry.h"
#include "platform/directories.h"
#include "platform/http_reader.h"
#include "platform/qt_text.h"
#include "program_facts.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "shell/single_instance.h"
#include "text/text.h"


namespace orvex::shell {

namespace {

constexpr double version_epsilon = 0.0000001;

QString server_address(const char* path) {
    return QString::fromStdString(program_facts::update_server_base()) + path;
}

// The notice is GBK text up to its first zero byte.
std::string notice_text(const QByteArray& body) {
    const qsizetype zero = body.indexOf('\0');
    return text::gbk_to_utf8(std::string_view(body.constData(), zero < 0 ? body.size() : zero));
}

// Each page's own start-up, run through the page model as an action would.
void start_pages(MainWindow& window) {
    for (const Page& page : pages::all_pages()) window.page(page.index)->start();
}

}  // namespace

double version_number(const QByteArray& body) {
    std::string digits = text::gbk_to_utf8(std::string_view(body.constData(), body.size()));
    std::erase(digits, '.');
    return text::read_number(digits);
}

namespace {

// The notice and the version are small files: a server sending more is cut.
constexpr qint64 max_answer_bytes = 64 * 1024;

// Both reads run at once; the answers are taken in the order the start-up
// always took them: the notice, then the version.
class ServerCheck : public QObject {
public:
    ServerCheck(MainWindow& window, std::function<void(ServerOutcome)> done, int stall_timeout_ms)
        : QObject(&window), window_(window), done_(std::move(done)) {
        reader_.set_stall_timeout_ms(stall_timeout_ms);
        reader_.read_later(server_address("/ros/rosgd.txt"), max_answer_bytes, this,
                           [this](const QByteArray& body) { answered(notice_, body); });
        reader_.read_later(server_address("/ros/ver.txt"), max_answer_bytes, this,
                           [this](const QByteArray& body) { answered(version_, body); });
    }

private:
    MainWindow& window_;
    std::function<void(ServerOutcome)> done_;
    platform::HttpReader reader_;
    QByteArray notice_, version_;
    int waiting_ = 2;

    void answered(QByteArray& slot, const QByteArray& body) {
        slot = body;
        if (--waiting_ > 0) return;
        const ServerOutcome outcome = decide();
        const auto done = std::move(done_);
        deleteLater();
        if (done) done(outcome);
    }

    ServerOutcome decide() {
        window_.show_notice(notice_text(notice_));
        Environment& env = window_.environment();
        const double remote = version_number(version_);
        const bool version_known = std::fabs(remote) > version_epsilon;
        const double local = version_number(program_facts::program_version);
        if (version_known && remote - local > version_epsilon) {
            env.dialogs.owned_message("本软件已经有更新，此版本停止使用。点击\"是\"下载最新版本。", 48, "有可用更新");
            common::run_program(env, "更新程序 UPDATE", env.run_directory + "/UPDATE",
                                {program_facts::update_list_url()});
            return ServerOutcome::handed_over;
        }
        if (!version_known) {
            env.dialogs.owned_message("软件无法检测最新版本信息。请检查您的网络连接。", 48, "网络故障");
            return ServerOutcome::unreachable;  // the window stays in its form state
        }
        start_pages(window_);
        return ServerOutcome::current;
    }
};

// The look and the single instance are local matters: they never wait for
// the server.
bool run_local_steps(MainWindow& window, SingleInstance& instance) {
    Environment& env = window.environment();
    const QString run_dir = QString::fromStdString(env.run_directory);
    if (const QString problem = appearance::settings_problem(appearance::settings_path(run_dir));
        appearance::skin_engine_present(run_dir) && !problem.isEmpty())
        env.dialogs.owned_message(problem.toStdString(), 48);
    appearance::load_and_apply(&window, QString::fromStdString(env.run_directory));

    if (!instance.claim()) {
        const std::string caption = program_facts::window_caption();
        env.dialogs.owned_message("“" + caption + "”已经在运行中，请不要重复运行！", 48);
        return false;
    }
    return true;
}

// The account log, the look and UPDATE all write into the program folder:
// when they cannot, say so once before the window opens rather than let
// each fail quietly later.
void check_program_folder(Environment& env) {
    const QString folder = QString::fromStdString(env.run_directory);
    const QString log = folder + QStringLiteral("/log");
    QString unwritable;
    if (!platform::writable_directory(folder))
        unwritable = folder;
    else if (QFileInfo(log).isDir() && !platform::writable_directory(log))
        unwritable = log;
    if (!unwritable.isEmpty())
        env.dialogs.owned_message(read_only_folder_text(unwritable.toStdString()), style::icon_warning,
                                  read_only_folder_title);
}

}  // namespace

std::string read_only_folder_text(const std::string& folder) {
    return "Orvex 无法在这个文件夹中写入文件：\r\n" + folder +
           "\r\n\r\n导出的帐号日志（log/log.TXT）、外观设置（settings.dll）和软件更新都需要写入程序文件夹，"
           "现在都不会成功。\r\n请把程序文件夹移到您有写入权限的位置（例如您的主目录下），"
           "或为当前用户开放它的写入权限。";
}

bool run_startup(MainWindow& window, SingleInstance& instance) {
    if (!run_local_steps(window, instance)) return false;
    check_program_folder(window.environment());
    return true;
}

void check_server(MainWindow& window, std::function<void(ServerOutcome)> done, int stall_timeout_ms) {
    new ServerCheck(window, std::move(done), stall_timeout_ms);  // owned by the window, ends itself
}

}  // namespace orvex::shell
