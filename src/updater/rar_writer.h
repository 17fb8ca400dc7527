// Writes RAR 4 archives of one stored (uncompressed) file: the form the
// update site serves, readable by libarchive and by the RAR tools.
#pragma once

#include <QString>

namespace orvex::updater {

// CRC-32 (IEEE, as zip and RAR use it), continued from crc.
quint32 crc32(quint32 crc, const char* data, qsizetype size);

// Packs source as entry_name (no directory) into archive_path, replacing
// it only once the archive is complete. Streams the file: any size works.
bool write_stored_rar(const QString& source, const QString& entry_name, const QString& archive_path);

}  // namespace orvex::updater
