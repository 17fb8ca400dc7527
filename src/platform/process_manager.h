// Starting, finding and ending programs. Starting never waits; finding goes
// by executable file name with letter case ignored.
#pragma once

#include <QString>
#include <QStringList>

namespace orvex::platform {

class ProcessManager {
public:
    // Bare program names are looked up in program_directory before PATH.
    explicit ProcessManager(QString program_directory);
    // Looks up in the directory of the running program.
    ProcessManager();

    // Starts the command line (split like a shell would; the first word is
    // the program) in the current directory, without waiting.
    bool run(const QString& command_line);
    bool run(const QString& program, const QStringList& arguments);
    qint64 last_process_id() const { return last_process_id_; }

    // The first running process whose executable file name equals name,
    // letter case ignored; 0 when none does. A script counts under its own
    // name, as the kernel names the process after it.
    static qint64 find_process(const QString& name);

    // The first running process whose executable is the file at path (a
    // copy that was replaced since it started included); 0 when none is.
    // Other programs that merely share the name are never found.
    static qint64 find_program(const QString& path);

    // Ends the process: asked first, forced when it lingers. True once it
    // is gone.
    static bool terminate(qint64 process_id);

private:
    QString resolve(const QString& program) const;

    QString program_directory_;
    qint64 last_process_id_ = 0;
};

}  // namespace orvex::platform
