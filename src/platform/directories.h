// Directories for the names of an update list: paths relative to the
// program directory, written with '/' or '\' as separator.
#pragma once

#include <QString>
#include <QStringList>

namespace orvex::platform {

// Turns the separators of name into the platform's (name changes with
// them) and creates, from the top down, every directory the name passes
// through under program_directory. Failures are left for the write that
// follows to find. Returns the directories it created, top first, so that a
// failed update can take them away again.
QStringList make_directories(QString& name, const QString& program_directory);

// Removes the directories, last first, as long as they are empty.
void remove_empty_directories(const QStringList& directories);

// Whether name, under program_directory, passes through or ends in a
// symbolic link: writing there could land outside the program directory.
bool passes_through_link(const QString& name, const QString& program_directory);

// The directory that holds name: program_directory itself when the name
// has no separator.
QString directory_of(const QString& name, const QString& program_directory);

// Whether a file can be created in directory, found by creating one (and
// removing it again): permissions, read-only mounts and missing folders
// all answer alike.
bool writable_directory(const QString& directory);

}  // namespace orvex::platform
