#include "updater/update_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QTimer>

#include <filesystem>

#include "crypto/signature.h"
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
constexpr QFile::Permissions mode_0644 =
    QFile::ReadOwner | QFile::ReadUser | QFile::WriteOwner | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

// Moves the checked file over the old one in one step, so that the old
// file is either wholly there or wholly replaced. Whatever modes the archive
// recorded, a file is installed 0644, or 0755 when the archive or the file
// it replaces is executable: never writable by others.
bool replace_file(const QString& fresh, const QString& target) {
    bool executable = (QFile::permissions(fresh) & executable_bits).toInt() != 0;
    if (QFileInfo::exists(target))
        executable = executable || (QFile::permissions(target) & executable_bits).toInt() != 0;
    if (!QFile::setPermissions(fresh, executable ? mode_0644 | executable_bits : mode_0644)) return false;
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

UpdateRun::UpdateRun(RunParts parts) : parts_(std::move(parts)) {
    parts_.window.set_on_cancel([this] {
        cancelled_ = true;
        parts_.http.cancel();
    });
}

void UpdateRun::log(const QString& text) { parts_.window.append_log(text); }

QString UpdateRun::in_program_directory(const QString& relative) const {
    return parts_.program_directory + QLatin1Char('/') + slashed(relative);
}

QString UpdateRun::stage_path() const { return in_program_directory(QString::fromUtf8(staging_folder)); }

RunEnd UpdateRun::run(const QString& list_address, bool silent) {
    UpdateWindow& window = parts_.window;
    parts_.http.set_deadline(QDeadlineTimer(parts_.deadline_ms));
    parts_.http.set_rate_floor(parts_.rate_floor, parts_.rate_grace_ms);
    if (!silent) window.show();
    log(QStringLiteral("读取更新列表\r\n"));
    window.set_file(QStringLiteral("uplist.txt"));
    process_window_events();

    const QString address = slashed(list_address);
    if (list_base(address.toStdString()).empty()) {  // delete mode: no list to read
        window.close();
        return RunEnd::nothing_read;
    }
    std::vector<std::string> lines;
    const ListRead list = read_list(address, lines);
    if (list != ListRead::ok) return finish(list);
    const RunEnd end = check_lines(lines, list_base(address.toStdString()), silent);
    if (staging_) remove_stage(stage_path());
    if (end == RunEnd::declined || end == RunEnd::read_only) {
        window.close();
        return end;
    }
    return finish(ListRead::ok);
}

// The lines of the list, when it arrived whole and successful (a cut list
// would leave its later files unchecked, and an error page has no files at
// all) and is signed by the publisher's key: a list from anyone else could
// name any program to install and start.
UpdateRun::ListRead UpdateRun::read_list(const QString& address, std::vector<std::string>& lines) {
    QByteArray body;
    QBuffer sink(&body);
    sink.open(QIODevice::WriteOnly);
    const platform::Transfer transfer = parts_.http.fetch(address, sink, max_list_bytes);
    const std::string_view text(body.constData(), static_cast<std::size_t>(body.size()));
    if (!transfer.ok() || looks_like_web_page(text)) return ListRead::unread;
    lines = list_lines(text);
    if (lines.empty()) return ListRead::unread;

    QByteArray signature;
    QBuffer signature_sink(&signature);
    signature_sink.open(QIODevice::WriteOnly);
    if (!parts_.http.fetch(address + QStringLiteral(".sig"), signature_sink, max_signature_bytes).ok()) {
        lines.clear();
        return ListRead::unsigned_list;
    }
    // Nothing of an untrusted list is used.
    const std::string_view signed_as(signature.constData(), static_cast<std::size_t>(signature.size()));
    if (!crypto::verify(parts_.public_key, text, signed_as)) {
        lines.clear();
        return ListRead::bad_signature;
    }
    return ListRead::ok;
}

// Every outdated file is fetched and checked first; the main program is
// closed and the files replaced only when that is done, so a slow or
// stopped download leaves the running program and the folder as they were.
RunEnd UpdateRun::check_lines(const std::vector<std::string>& lines, const std::string& base, bool silent) {
    UpdateWindow& window = parts_.window;
    const int count = static_cast<int>(lines.size());
    for (int no = 1; no <= count && !stopped_; ++no) {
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
        if (user_file(entry->name)) {
            file_failed(QStringLiteral(" <<不是程序文件,不予更新!\r\n"));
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
        if (!outdated_) {
            if (!folder_writable()) return RunEnd::read_only;
            outdated_ = true;
            main_program_ = main_program(lines);
        }
        fetch_file(*entry, base, no);
        window.set_progress(no, count);
    }
    if (stopped_) {
        failed_ += static_cast<int>(staged_.size());
        staged_.clear();
        return RunEnd::up_to_date;
    }
    if (staged_.empty()) return RunEnd::up_to_date;
    if (!close_main_program(lines, silent)) return RunEnd::declined;
    updating_ = true;
    for (const Staged& file : staged_) {
        if (install(file))
            log(QStringLiteral("更新文件 %1 成功!\r\n").arg(file.name));
        else
            file_failed(QStringLiteral("更新文件 %1 失败!\r\n").arg(file.name));
    }
    staged_.clear();
    return RunEnd::up_to_date;
}

// Nothing could be replaced, nor the log written: say so before the main
// program is closed for nothing, in unattended runs too (their boxes go to
// stderr).
bool UpdateRun::folder_writable() {
    if (platform::writable_directory(parts_.program_directory)) return true;
    log(QStringLiteral("程序文件夹不可写入!\r\n"));
    parts_.window.set_on_top(false);
    parts_.dialogs.message("程序文件夹不可写入，无法更新文件：\r\n" + parts_.program_directory.toStdString() +
                               "\r\n\r\n请把程序文件夹移到您有写入权限的位置，或以有写入权限的用户运行更新程序。",
                           "无法更新!", runtime::style::icon_warning);
    return false;
}

// Only a copy of this folder's main program is asked about and closed: a
// program elsewhere that shares its name is none of ours.
bool UpdateRun::close_main_program(const std::vector<std::string>& lines, bool silent) {
    main_program_ = main_program(lines);
    if (!installable(main_program_)) return true;
    const qint64 pid = platform::ProcessManager::find_program(in_program_directory(qs(main_program_)));
    if (pid == 0 || pid == QCoreApplication::applicationPid()) return true;
    parts_.window.set_on_top(false);
    if (!silent && parts_.dialogs.message("有文件需要更新,是否现在更新?\r\n提示:更新文件时将关闭主程序!", "是否现在更新",
                                          runtime::style::yes_no | runtime::style::icon_information) != runtime::answer::yes)
        return false;
    platform::ProcessManager::terminate(pid);
    return true;
}

void UpdateRun::file_failed(const QString& line) {
    log(line);
    ++failed_;
}

void UpdateRun::fetch_file(const ListEntry& entry, const std::string& base, int no) {
    const QString name = native(qs(entry.name));
    log(QStringLiteral("正在下载 %1.rar\r\n").arg(name));
    const QString stage = stage_path();
    if (!staging_) staging_ = fresh_stage(stage);
    // Each file has a folder of its own in the stage, made by this run.
    const QString own = stage + QStringLiteral("/%1").arg(no);
    // A link on the way would carry the new file wherever it points.
    if (platform::passes_through_link(name, parts_.program_directory) || !staging_ || !QDir().mkdir(own) ||
        QFileInfo(own).isSymLink()) {
        file_failed(QStringLiteral("更新文件 %1 失败!\r\n").arg(name));
        return;
    }
    const QString archive = own + QLatin1Char('/') + QFileInfo(slashed(name)).fileName() + QStringLiteral(".rar");
    // What a failed file left in the stage goes at once: the disk may be
    // needed for the files after it.
    switch (download(qs(base) + slashed(name) + QStringLiteral(".rar"), archive)) {
        case Download::failed:
            file_failed(QStringLiteral("下载文件 %1.rar 失败!\r\n").arg(name));
            remove_stage(own);
            return;
        case Download::stopped:
            stopped_ = true;
            file_failed(QStringLiteral("下载文件 %1.rar 失败!\r\n").arg(name));
            remove_stage(own);
            return;
        case Download::ok:
            break;
    }
    const std::optional<QString> fresh = unpack_checked(entry, archive, name);
    QFile::remove(archive);
    if (fresh) {
        staged_.push_back({name, *fresh});
    } else {
        file_failed(QStringLiteral("更新文件 %1 失败!\r\n").arg(name));
        remove_stage(own);
    }
}

// A new, empty staging folder made by this run, whatever was left under
// its name before.
bool UpdateRun::fresh_stage(const QString& stage) {
    return remove_stage(stage) && QDir().mkdir(stage) && !QFileInfo(stage).isSymLink();
}

UpdateRun::Download UpdateRun::download(const QString& address, const QString& archive) {
    QFile file(archive);
    // Unbuffered, so that a full disk fails the write that hit it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return Download::failed;
    const platform::Transfer transfer = parts_.http.fetch(address, file, max_archive_bytes);
    file.close();
    if (transfer.too_slow) return Download::stopped;
    if (!transfer.ok() || transfer.bytes == 0 || !file.open(QIODevice::ReadOnly)) return Download::failed;
    // A server that answers with its error page instead of the archive.
    return file.read(14).startsWith("<!DOCTYPE HTML") ? Download::failed : Download::ok;
}

// The unpacked file when it is the one the list vouches for. Unpacking
// stops a little past the listed size: a small archive cannot fill the
// disk before its digest is checked.
std::optional<QString> UpdateRun::unpack_checked(const ListEntry& entry, const QString& archive,
                                                 const QString& name) {
    bool sized = false;
    const qint64 listed = QString::fromStdString(entry.size).trimmed().toLongLong(&sized);
    if (!sized || listed < 0) return std::nullopt;
    unpacker_.set_limits(listed + unpack_margin_bytes, max_archive_entries);
    const QString unpacked = QFileInfo(archive).path() + QStringLiteral("/unpacked");
    if (!unpacker_.extract(archive, unpacked)) return std::nullopt;
    const QFileInfo fresh(unpacked + QLatin1Char('/') + QFileInfo(slashed(name)).fileName());
    if (!fresh.isFile() || fresh.isSymLink()) return std::nullopt;
    if (!fetched_file_matches(platform::md5_file_hex(fresh.filePath()).toStdString(), entry.digest))
        return std::nullopt;
    return fresh.filePath();
}

bool UpdateRun::install(const Staged& file) {
    // Folders are made only for a file that is there to move in, and taken
    // away again when it could not be.
    QString target = file.name;
    if (platform::passes_through_link(target, parts_.program_directory)) return false;
    const QStringList made = platform::make_directories(target, parts_.program_directory);
    if (replace_file(file.fresh, in_program_directory(target))) return true;
    platform::remove_empty_directories(made);
    return false;
}

// The last log line says how the run ended; when anything went wrong, a box
// says it too (an unattended run's boxes go to stderr and wait for no one).
// The main program is started when files were outdated and it is not
// running, also after a failure or a stop, as the old files are still in
// place.
RunEnd UpdateRun::finish(ListRead list) {
    UpdateWindow& window = parts_.window;
    const bool list_read = list == ListRead::ok;
    const bool silent = !window.isVisible();
    window.set_progress_full();
    QString why_stopped;
    if (stopped_)
        why_stopped = cancelled_ ? QStringLiteral("更新已取消。")
                                 : QStringLiteral("更新超时或下载过慢,已停止。");
    switch (list) {
        case ListRead::unread: log(QStringLiteral("读取更新列表失败,没有文件被更新!\r\n")); break;
        case ListRead::unsigned_list: log(QStringLiteral("更新列表没有签名,没有文件被更新!\r\n")); break;
        case ListRead::bad_signature: log(QStringLiteral("更新列表的签名不符,没有文件被更新!\r\n")); break;
        case ListRead::ok:
            if (stopped_) log(why_stopped + QStringLiteral("\r\n"));
            if (failed_ > 0)
                log(QStringLiteral("更新未完成! %1 个文件更新失败,原文件保持不变。\r\n").arg(failed_));
            else
                log(QStringLiteral("更新完毕!\r\n"));
            break;
    }
    write_log();
    process_window_events();
    if (!silent) wait_responsive(500);

    if (!list_read || failed_ > 0) {
        window.set_on_top(false);
        switch (list) {
            case ListRead::unread:
                parts_.dialogs.message("无法读取更新列表,没有文件被更新。\r\n请检查网络连接后再运行更新程序。", "更新失败!",
                                       runtime::style::icon_warning);
                break;
            case ListRead::unsigned_list:
                parts_.dialogs.message("更新列表没有签名,没有文件被更新。\r\n只有发布者签名的更新列表才会被使用。",
                                       "更新失败!", runtime::style::icon_warning);
                break;
            case ListRead::bad_signature:
                parts_.dialogs.message("更新列表的签名不符,没有文件被更新。\r\n列表可能被改动过,或不是发布者签名的。",
                                       "更新失败!", runtime::style::icon_warning);
                break;
            case ListRead::ok:
                parts_.dialogs.message((stopped_ ? why_stopped.toStdString() + "\r\n" : std::string()) +
                                           std::to_string(failed_) + " 个文件更新失败,原文件保持不变。\r\n详情请看程序文件夹中的" +
                                           log_file_name + "。",
                                       "更新未完成!", runtime::style::icon_warning);
                break;
        }
    }
    RunEnd end = list_read ? RunEnd::up_to_date
                           : (list == ListRead::unread ? RunEnd::list_failed : RunEnd::list_refused);
    if (outdated_) {
        const bool started = start_main_program(true);
        end = started ? RunEnd::restarted : RunEnd::restart_failed;
        if (!started) {
            window.set_on_top(false);
            parts_.dialogs.message("运行主程序失败,请手动运行[" + main_program_ + "]", "更新主程序!",
                                   runtime::style::icon_information);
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
// user started the update from its menu). A listed main program that was
// never closed (the run stopped before replacing anything) still runs and
// is left so.
bool UpdateRun::start_main_program(bool list_read) {
    if (list_read) {
        if (main_program_.empty() || !installable(main_program_)) return false;
        const QString listed = in_program_directory(qs(main_program_));
        return platform::ProcessManager::find_program(listed) != 0 || parts_.processes.run(listed, {});
    }
    const QString shipped = in_program_directory(QString::fromUtf8(shipped_main_program));
    return QFileInfo(shipped).isFile() && platform::ProcessManager::find_program(shipped) == 0 &&
           parts_.processes.run(shipped, {});
}

int exit_status(RunEnd end, const UpdateRun& run) {
    if (run.stopped()) return 3;
    switch (end) {
        case RunEnd::nothing_read:
        case RunEnd::up_to_date:
        case RunEnd::restarted: return run.failed_files() > 0 ? 1 : 0;
        case RunEnd::restart_failed: return 1;
        case RunEnd::list_failed:
        case RunEnd::list_refused: return 2;
        case RunEnd::declined:
        case RunEnd::read_only: return 4;
    }
    return 1;
}

}  // namespace orvex::updater
