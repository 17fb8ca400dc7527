// One update run: read the list, check every listed file, close the main
// program before the first replacement, download, verify and replace the
// outdated files, write the log and start the main program again.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "pages/dialogs.h"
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

struct RunParts {
    QString program_directory;
    platform::HttpReader& http;
    platform::ProcessManager& processes;
    Dialogs& dialogs;
    UpdateWindow& window;
};

enum class RunEnd {
    nothing_read,    // no list address (delete mode): window closed, no log, nothing started
    list_failed,     // the list could not be read: said so, logged, the main program started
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

private:
    RunEnd check_lines(const std::vector<std::string>& lines, const std::string& base, bool silent);
    bool folder_writable();
    bool close_main_program(const std::vector<std::string>& lines, bool silent);
    std::optional<std::vector<std::string>> read_list(const QString& address);
    void update_file(const ListEntry& entry, const std::string& base);
    bool fresh_stage(const QString& stage);
    bool download(const QString& address, const QString& archive);
    bool install(const ListEntry& entry, const QString& archive, const QString& name);
    void file_failed(const QString& line);
    RunEnd finish(bool list_read);
    void write_log();
    bool start_main_program(bool list_read);
    void log(const QString& text);
    QString in_program_directory(const QString& relative) const;

    RunParts parts_;
    platform::ArchiveUnpacker unpacker_;
    bool updating_ = false;  // set at the first file that needed updating
    int failed_ = 0;
    std::string main_program_;
};

// Lets the window repaint and move between steps.
void process_window_events();
// A timed wait during which the window stays alive.
void wait_responsive(int ms);

}  // namespace orvex::updater
