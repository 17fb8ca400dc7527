// MD5 digests as the update list writes them: 32 lower-case hex digits.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace orvex::platform {

QString md5_hex(QByteArrayView bytes);

// The digest of a file's whole content, read in blocks so that files of any
// size are hashed in constant memory. Empty when the file cannot be read.
QString md5_file_hex(const QString& path);

}  // namespace orvex::platform
