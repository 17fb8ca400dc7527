// UPDATE's command line and its three modes: the update run, replacing a
// program file by a copy of UPDATE, and deleting a file.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "runtime/dialogs.h"
#include "platform/process_manager.h"

namespace orvex::updater {

struct CommandLine {
    enum class Mode { none, replace, delete_then_run, run };
    Mode mode = Mode::none;
    QString file;          // of replace and delete
    QString list_address;  // of the update run
    bool silent = false;
};

// arguments: those after the program name.
CommandLine read_command_line(const QStringList& arguments);

// Deletes path, retrying a file still in use; true once it is gone.
bool delete_with_retries(const QString& path, int attempts = 10, int pause_ms = 200);

// Copies UPDATE over file and starts the copy to delete this one.
void replace_with_own_copy(const QString& file, const QString& program_directory, runtime::Dialogs& dialogs,
                           platform::ProcessManager& processes);

// The public key update lists must be signed with: the one in the .pub
// file ORVEX_UPDATE_KEY names (a self-hosted site, tests), else the
// publisher's key built into the program. Empty when ORVEX_UPDATE_KEY names
// no readable key: then no list is trusted.
std::string update_public_key();

// The whole program after QApplication is made; returns the exit code.
int run_update_program(const QStringList& arguments);

}  // namespace orvex::updater
