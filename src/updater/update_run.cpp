#include "updater/update_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QTimer>

#include <filesystem>

#include "platform/digest.h"
#include "platform/directories.h"
#include "platform/qt_text.h"
#include "platform/whole_file.h"
#include "text/text.h"

namespace orvex::updater {

namespace {

using platform::qs;

QString slashed(QString name) { return name.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The name with the platform's separators, as the log writes it.
QString native(QString name) {
    return name.replace(QLatin1Char('/'), QDir::separator()).replace(QLatin1Char('\\'), QDir::separator());
}

// Takes away whatever is at path, never following a link there: a link
// loses only itself, a folder its own content.
bool remove_stage(const QString& path) {
    const QFileInfo there(path);
    if (there.isSymLink() || (there.exists() && !there.isDir())) return QFile::remove(path);
    return !there.exists() || QDir(path).removeRecursively();
}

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
    if (list_base(address.toStdString()).empty()) {  // delete mode: no list to read
        window.close();
        return RunEnd::nothing_read;
    }
    const std::optional<std::vector<std::string>> lines = read_list(address);
    if (!lines) return finish(false);
    const RunEnd end = check_lines(*lines, list_base(address.toStdString()), silent);
    if (end == RunEnd::declined || end == RunEnd::read_only) {
        window.close();
        return end;
    }
    return finish(true);
}

// The lines of the list, or nothing when it did not arrive whole and
// successful: a cut list would leave its later files unchecked, and an
// error page has no files at all.
std::optional<std::vector<std::string>> UpdateRun::read_list(const QString& address) {
    QByteArray body;
    QBuffer sink(&body);
    sink.open(QIODevice::WriteOnly);
    const platform::Transfer transfer = parts_.http.fetch(address, sink, max_list_bytes);
    const std::string_view text(body.constData(), static_cast<std::size_t>(body.size()));
    if (!transfer.ok() || looks_like_web_page(text)) return std::nullopt;
    std::vector<std::string> lines = list_lines(text);
    if (lines.empty()) return std::nullopt;
    return lines;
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
            file_failed(QStringLiteral(" <<该文件需要更新!\r\n更新文件 %1 失败!\r\n").arg(name));
            window.set_progress(no, count);
            continue;
        }
        const QString path = in_program_directory(name);
        if (QFileInfo(path).isFile() &&
            installed_file_current(platform::md5_file_hex(path).toStdString(), entry->digest)) {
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

// Only a copy of this folder's main program is asked about and closed: a
// program elsewhere that shares its name is none of ours.
bool UpdateRun::close_main_program(const std::vector<std::string>& lines, bool silent) {
    main_program_ = main_program(lines);
    if (!stays_inside(main_program_)) return true;
    const qint64 pid = platform::ProcessManager::find_program(in_program_directory(qs(main_program_)));
    if (pid == 0 || pid == QCoreApplication::applicationPid()) return true;
    parts_.window.set_on_top(false);
    if (!silent && parts_.dialogs.message("有文件需要更新,是否现在更新?\r\n提示:更新文件时将关闭主程序!", "是否现在更新",
                                          style::yes_no | style::icon_information) != answer::yes)
        return false;
    platform::ProcessManager::terminate(pid);
    return true;
}

void UpdateRun::file_failed(const QString& line) {
    log(line);
    ++failed_;
}

void UpdateRun::update_file(const ListEntry& entry, const std::string& base) {
    const QString name = native(qs(entry.name));
    log(QStringLiteral("正在下载 %1.rar\r\n").arg(name));
    const QString stage = in_program_directory(QString::fromUtf8(staging_folder));
    // A link on the way would carry the new file wherever it points.
    if (platform::passes_through_link(name, parts_.program_directory) || !fresh_stage(stage)) {
        file_failed(QStringLiteral("更新文件 %1 失败!\r\n").arg(name));
        remove_stage(stage);
        return;
    }
    const QString archive = stage + QLatin1Char('/') + QFileInfo(slashed(name)).fileName() + QStringLiteral(".rar");
    if (!download(qs(base) + slashed(name) + QStringLiteral(".rar"), archive)) {
        file_failed(QStringLiteral("下载文件 %1.rar 失败!\r\n").arg(name));
    } else if (install(entry, archive, name)) {
        log(QStringLiteral("更新文件 %1 成功!\r\n").arg(name));
    } else {
        file_failed(QStringLiteral("更新文件 %1 失败!\r\n").arg(name));
    }
    remove_stage(stage);
}

// A new, empty staging folder made by this run, whatever was left under
// its name before.
bool UpdateRun::fresh_stage(const QString& stage) {
    return remove_stage(stage) && QDir().mkdir(stage) && !QFileInfo(stage).isSymLink();
}

bool UpdateRun::download(const QString& address, const QString& archive) {
    QFile file(archive);
    // Unbuffered, so that a full disk fails the write that hit it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
    const platform::Transfer transfer = parts_.http.fetch(address, file, max_archive_bytes);
    file.close();
    if (!transfer.ok() || transfer.bytes == 0 || !file.open(QIODevice::ReadOnly)) return false;
    // A server that answers with its error page instead of the archive.
    return !file.read(14).startsWith("<!DOCTYPE HTML");
}

bool UpdateRun::install(const ListEntry& entry, const QString& archive, const QString& name) {
    const QString unpacked = QFileInfo(archive).path() + QStringLiteral("/unpacked");
    if (!unpacker_.extract(archive, unpacked)) return false;
    const QFileInfo fresh(unpacked + QLatin1Char('/') + QFileInfo(slashed(name)).fileName());
    if (!fresh.isFile() || fresh.isSymLink()) return false;
    // Only the file the list vouches for is installed.
    if (!fetched_file_matches(platform::md5_file_hex(fresh.filePath()).toStdString(), entry.digest)) return false;
    // Folders are made only for a file that is there to move in, and taken
    // away again when it could not be.
    QString target = name;
    const QStringList made = platform::make_directories(target, parts_.program_directory);
    if (replace_file(fresh.filePath(), in_program_directory(target))) return true;
    platform::remove_empty_directories(made);
    return false;
}

// The last log line and, when anything went wrong, a box say how the run
// ended; the main program is started in any case, as the old files of a
// failed update are still in place.
RunEnd UpdateRun::finish(bool list_read) {
    UpdateWindow& window = parts_.window;
    window.set_progress_full();
    if (!list_read)
        log(QStringLiteral("读取更新列表失败,没有文件被更新!\r\n"));
    else if (failed_ > 0)
        log(QStringLiteral("更新未完成! %1 个文件更新失败,原文件保持不变。\r\n").arg(failed_));
    else
        log(QStringLiteral("更新完毕!\r\n"));
    write_log();
    process_window_events();
    wait_responsive(500);

    if (!list_read || failed_ > 0) {
        window.set_on_top(false);
        if (!list_read)
            parts_.dialogs.message("无法读取更新列表,没有文件被更新。\r\n请检查网络连接后再运行更新程序。", "更新失败!",
                                   style::icon_warning);
        else
            parts_.dialogs.message(std::to_string(failed_) +
                                       " 个文件更新失败,原文件保持不变。\r\n详情请看程序文件夹中的" + log_file_name + "。",
                                   "更新未完成!", style::icon_warning);
    }
    RunEnd end = list_read ? RunEnd::up_to_date : RunEnd::list_failed;
    if (updating_) {
        const bool started = start_main_program(true);
        end = started ? RunEnd::restarted : RunEnd::restart_failed;
        if (!started) {
            window.set_on_top(false);
            parts_.dialogs.message("运行主程序失败,请手动运行[" + main_program_ + "]", "更新主程序!",
                                   style::icon_information);
        }
    } else if (!list_read) {
        start_main_program(false);
    }
    window.close();
    return end;
}

// Like every other file: the old log stays when the new one cannot be
// written whole.
void UpdateRun::write_log() {
    const std::string gbk = text::utf8_to_gbk(parts_.window.log_text().toStdString());
    platform::write_whole_file(in_program_directory(QString::fromUtf8(log_file_name)),
                               QByteArrayView(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

// Without a list the main program is not known by its listed name: the one
// shipped beside UPDATE is started, unless a copy of it still runs (the
// user started the update from its menu).
bool UpdateRun::start_main_program(bool list_read) {
    if (list_read)
        return !main_program_.empty() && stays_inside(main_program_) &&
               parts_.processes.run(in_program_directory(qs(main_program_)), {});
    const QString shipped = in_program_directory(QString::fromUtf8(shipped_main_program));
    return QFileInfo(shipped).isFile() && platform::ProcessManager::find_program(shipped) == 0 &&
           parts_.processes.run(shipped, {});
}

}  // namespace orvex::updater
