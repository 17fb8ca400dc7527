// One update run: read the list, check every listed file, close the main
// program before the first replacement, download, verify and replace the
// outdated files, write the log and start the main program again.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "runtime/dialogs.h"
#include "platform/archive_unpacker.h"
#include "platform/http_reader.h"
#include "platform/process_manager.h"
#include "updater/update_list.h"
#include "updater/update_window.h"

namespace orvex::updater {

inline constexpr const char* log_file_name = "更新日志.TXT";
// Downloads are unpacked and checked here before they replace anything.
inline constexpr const char* staging_folder = ".update-staging";
// The main program shipped beside UPDATE, started again when the list
// (which names it) could not be read.
inline constexpr const char* shipped_main_program = "Orvex";
// Nothing larger is taken for a list or an archive.
inline constexpr qint64 max_list_bytes = 1 << 20;
inline constexpr qint64 max_archive_bytes = qint64(1) << 30;
inline constexpr qint64 max_signature_bytes = 4096;
// An archive unpacks to its one listed file: a little more than its listed
// size (headers of folders, a margin) and a few entries at most.
inline constexpr qint64 unpack_margin_bytes = 64 * 1024;
inline constexpr int max_archive_entries = 16;
// A run ends by its deadline, and a download averaging less than the rate
// floor after its grace time is stopped, whatever the server does.
inline constexpr int default_deadline_ms = 30 * 60 * 1000;
inline constexpr qint64 default_rate_floor = 1024;  // bytes a second
inline constexpr int default_rate_grace_ms = 20 * 1000;

struct RunParts {
    QString program_directory;
    platform::HttpReader& http;
    platform::ProcessManager& processes;
    runtime::Dialogs& dialogs;
    UpdateWindow& window;
    std::string public_key;  // base64 Ed25519 key the list must be signed with
    int deadline_ms = default_deadline_ms;
    qint64 rate_floor = default_rate_floor;
    int rate_grace_ms = default_rate_grace_ms;
};

enum class RunEnd {
    nothing_read,    // no list address (delete mode): window closed, no log, nothing started
    list_failed,     // the list could not be read: said so, logged, the main program started
    list_refused,    // the list is unsigned or its signature does not match: as list_failed
    up_to_date,      // log written, nothing needed updating
    restarted,       // files updated (or tried) and the main program started
    restart_failed,  // as above, but the main program could not be started
    declined,        // the user kept the running main program: nothing done
    read_only,       // the program folder cannot be written: said so, nothing done
};

class UpdateRun {
public:
    explicit UpdateRun(RunParts parts);
    RunEnd run(const QString& list_address, bool silent);
    // Files that needed updating and were not updated.
    int failed_files() const { return failed_; }
    // Whether the deadline, the rate floor or the cancel button stopped it.
    bool stopped() const { return stopped_; }

private:
    enum class ListRead { ok, unread, unsigned_list, bad_signature };
    // A file that arrived and matched its digest, waiting in the staging
    // folder until every outdated file has arrived.
    struct Staged {
        QString name;   // as the log writes it
        QString fresh;  // the checked file in the staging folder
    };

    RunEnd check_lines(const std::vector<std::string>& lines, const std::string& base, bool silent);
    bool folder_writable();
    bool close_main_program(const std::vector<std::string>& lines, bool silent);
    ListRead read_list(const QString& address, std::vector<std::string>& lines);
    void fetch_file(const ListEntry& entry, const std::string& base, int no);
    bool fresh_stage(const QString& stage);
    enum class Download { ok, failed, stopped };
    Download download(const QString& address, const QString& archive);
    std::optional<QString> unpack_checked(const ListEntry& entry, const QString& archive, const QString& name);
    bool install(const Staged& file);
    void file_failed(const QString& line);
    RunEnd finish(ListRead list);
    void write_log();
    bool start_main_program(bool list_read);
    void log(const QString& text);
    QString in_program_directory(const QString& relative) const;
    QString stage_path() const;

    RunParts parts_;
    platform::ArchiveUnpacker unpacker_;
    bool outdated_ = false;  // set at the first file that needed updating
    bool staging_ = false;   // the staging folder of this run exists
    bool updating_ = false;  // the main program was closed to replace files
    bool stopped_ = false;
    bool cancelled_ = false;
    int failed_ = 0;
    std::string main_program_;
    std::vector<Staged> staged_;
};

// The exit status of an unattended run: 0 when every file is current, 1
// when files failed, 2 when the list could not be read or was refused, 3
// when the deadline or a cancel stopped it, 4 when nothing could be done
// (the folder read-only, or the user kept the running program).
int exit_status(RunEnd end, const UpdateRun& run);

// Lets the window repaint and move between steps.
void process_window_events();
// A timed wait during which the window stays alive.
void wait_responsive(int ms);

}  // namespace orvex::updater
