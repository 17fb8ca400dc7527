#include "updater/update_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <filesystem>

#include "platform/digest.h"
#include "platform/directories.h"
#include "text/text.h"

namespace orvex::updater {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString slashed(QString name) { return name.replace(QLatin1Char('\\'), QLatin1Char('/')); }

constexpr QFile::Permissions executable_bits =
    QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// Moves the checked file over the old one in one step, so that the old
// file is either wholly there or wholly replaced. A program keeps being
// executable even when the archive did not record it.
bool replace_file(const QString& fresh, const QString& target) {
    if (QFileInfo::exists(target))
        QFile::setPermissions(fresh, QFile::permissions(fresh) | (QFile::permissions(target) & executable_bits));
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(fresh).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    return !error;
}

}  // namespace

void process_window_events() { QCoreApplication::processEvents(); }

void wait_responsive(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

UpdateRun::UpdateRun(RunParts parts) : parts_(std::move(parts)) {}

void UpdateRun::log(const QString& text) { parts_.window.append_log(text); }

QString UpdateRun::in_program_directory(const QString& relative) const {
    return parts_.program_directory + QLatin1Char('/') + slashed(relative);
}

RunEnd UpdateRun::run(const QString& list_address, bool silent) {
    UpdateWindow& window = parts_.window;
    if (!silent) window.show();
    log(QStringLiteral("读取更新列表\r\n"));
    window.set_file(QStringLiteral("uplist.txt"));
    process_window_events();

    const QString address = slashed(list_address);
    const std::string base = list_base(address.toStdString());
    std::vector<std::string> lines;
    if (!base.empty()) {
        const QByteArray body = parts_.http.read(address);
        lines = list_lines(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    }
    if (lines.empty()) {
        window.close();
        return RunEnd::nothing_read;
    }
    if (const RunEnd end = check_lines(lines, base, silent); end == RunEnd::declined || end == RunEnd::read_only) {
        window.close();
        return end;
    }
    return finish();
}

RunEnd UpdateRun::check_lines(const std::vector<std::string>& lines, const std::string& base, bool silent) {
    UpdateWindow& window = parts_.window;
    const int count = static_cast<int>(lines.size());
    for (int no = 1; no <= count; ++no) {
        const std::optional<ListEntry> entry = read_entry(lines[static_cast<std::size_t>(no - 1)]);
        if (!entry) {
            window.set_progress(no, count);
            continue;
        }
        process_window_events();
        const QString name = qs(entry->name);
        window.set_file(QStringLiteral("(%1/%2) %3").arg(no).arg(count).arg(name));
        log(QStringLiteral("正在检查 ") + name);

        if (!stays_inside(entry->name)) {
            // Nothing is read, fetched or written for a name that would
            // leave the program directory.
            log(QStringLiteral(" <<该文件需要更新!\r\n更新文件 %1 失败!\r\n").arg(name));
            window.set_progress(no, count);
            continue;
        }
        const QString path = in_program_directory(name);
        if (QFileInfo(path).isFile() && platform::md5_file_hex(path) == qs(entry->digest)) {
            window.set_progress(no, count);
            log(QStringLiteral(" 该文件完整!\r\n"));
            continue;
        }
        log(QStringLiteral(" <<该文件需要更新!\r\n"));
        if (!updating_) {
            if (!folder_writable()) return RunEnd::read_only;
            if (!close_main_program(lines, silent)) return RunEnd::declined;
            updating_ = true;
        }
        update_file(*entry, base);
        window.set_progress(no, count);
    }
    return RunEnd::up_to_date;
}

// Nothing could be replaced, nor the log written: say so before the main
// program is closed for nothing, in silent runs too.
bool UpdateRun::folder_writable() {
    if (platform::writable_directory(parts_.program_directory)) return true;
    log(QStringLiteral("程序文件夹不可写入!\r\n"));
    parts_.window.set_on_top(false);
    parts_.dialogs.message("程序文件夹不可写入，无法更新文件：\r\n" + parts_.program_directory.toStdString() +
                               "\r\n\r\n请把程序文件夹移到您有写入权限的位置，或以有写入权限的用户运行更新程序。",
                           "无法更新!", style::icon_warning);
    return false;
}

bool UpdateRun::close_main_program(const std::vector<std::string>& lines, bool silent) {
    main_program_ = main_program(lines);
    const QString executable = QFileInfo(slashed(qs(main_program_))).fileName();
    const qint64 pid = platform::ProcessManager::find_process(executable);
    if (pid == 0 || pid == QCoreApplication::applicationPid()) return true;
    parts_.window.set_on_top(false);
    if (!silent && parts_.dialogs.message("有文件需要更新,是否现在更新?\r\n提示:更新文件时将关闭主程序!", "是否现在更新",
                                          style::yes_no | style::icon_information) != answer::yes)
        return false;
    platform::ProcessManager::terminate(pid);
    return true;
}

void UpdateRun::update_file(const ListEntry& entry, const std::string& base) {
    QString name = qs(entry.name);
    platform::make_directories(name, parts_.program_directory);
    log(QStringLiteral("正在下载 %1.rar\r\n").arg(name));

    QDir stage(in_program_directory(QString::fromUtf8(staging_folder)));
    stage.removeRecursively();
    QDir().mkpath(stage.path());
    const QString archive = stage.filePath(QFileInfo(slashed(name)).fileName() + QStringLiteral(".rar"));
    if (!download(qs(base) + slashed(name) + QStringLiteral(".rar"), archive)) {
        log(QStringLiteral("下载文件 %1.rar 失败!\r\n").arg(name));
    } else if (install(entry, archive, name)) {
        log(QStringLiteral("更新文件 %1 成功!\r\n").arg(name));
    } else {
        log(QStringLiteral("更新文件 %1 失败!\r\n").arg(name));
    }
    stage.removeRecursively();
}

bool UpdateRun::download(const QString& address, const QString& archive) {
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const qint64 size = parts_.http.read_to(address, file);
    file.close();
    if (size <= 0 || !file.open(QIODevice::ReadOnly)) return false;
    // A server that answers with its error page instead of the archive.
    return !file.read(14).startsWith("<!DOCTYPE HTML");
}

bool UpdateRun::install(const ListEntry& entry, const QString& archive, const QString& native_name) {
    const QString unpacked = QFileInfo(archive).path() + QStringLiteral("/unpacked");
    if (!unpacker_.extract(archive, unpacked)) return false;
    const QFileInfo fresh(unpacked + QLatin1Char('/') + QFileInfo(slashed(native_name)).fileName());
    if (!fresh.isFile() || fresh.isSymLink()) return false;
    // Only the file the list vouches for is installed. Letter case is not
    // part of a digest's meaning here: an upper-case digest never matches
    // the installed file, so such a file is fetched on every run, but the
    // fetched file is still the one the list describes.
    if (platform::md5_file_hex(fresh.filePath()).compare(qs(entry.digest), Qt::CaseInsensitive) != 0) return false;
    return replace_file(fresh.filePath(), in_program_directory(native_name));
}

RunEnd UpdateRun::finish() {
    UpdateWindow& window = parts_.window;
    window.set_progress_full();
    log(QStringLiteral("更新完毕!\r\n"));
    QSaveFile file(in_program_directory(QString::fromUtf8(log_file_name)));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(text::utf8_to_gbk(window.log_text().toStdString())));
        file.commit();
    }
    process_window_events();
    wait_responsive(500);

    RunEnd end = RunEnd::up_to_date;
    if (updating_) {
        const bool started = !main_program_.empty() && stays_inside(main_program_) &&
                             parts_.processes.run(in_program_directory(qs(main_program_)), {});
        end = started ? RunEnd::restarted : RunEnd::restart_failed;
        if (!started) {
            window.set_on_top(false);
            parts_.dialogs.message("运行主程序失败,请手动运行[" + main_program_ + "]", "更新主程序!",
                                   style::icon_information);
        }
    }
    window.close();
    return end;
}

}  // namespace orvex::updater
