// Builds an update site from a release folder: uplist.txt plus one archive
// "{name}.rar" per file, laid out as UPDATE reads them.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace orvex::updater {

struct SiteReport {
    bool ok = false;
    QString error;      // why not, when not ok
    QStringList names;  // the listed names, in list order
};

// main_name: the release file (relative, '/' or '\') that UPDATE closes
// before replacing files and starts afterwards.
// secret_key (base64, crypto/signature.h), when given, signs the list:
// uplist.txt.sig beside it holds the signature of its exact bytes.
SiteReport build_site(const QString& release_dir, const QString& site_dir, const QString& main_name,
                      const std::string& secret_key = {});

// Writes a fresh key pair: key_file (owner-only) holds the secret key,
// key_file + ".pub" the public key, each base64 on one line. An existing
// file is never replaced. Empty when done, else why not.
QString write_new_keys(const QString& key_file);

// Writes list_file + ".sig", the signature of the file's exact bytes.
// Empty when done, else why not.
QString sign_list_file(const QString& list_file, const std::string& secret_key);

// The secret key held in key_file, or empty with `error` set.
std::string read_secret_key(const QString& key_file, QString& error);

}  // namespace orvex::updater
