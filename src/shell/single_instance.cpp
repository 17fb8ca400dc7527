#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvex::shell {

SingleInstance::SingleInstance(const std::string& caption, const std::string& program_folder) {
    // Without XDG_RUNTIME_DIR the runtime folder is a guess (or none);
    // the program folder's lock holds for the copies that share it.
    QString dir = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                      ? QString()
                      : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(caption), QCryptographicHash::Sha1).toHex();
    paths_.push_back((dir + "/orvex-" + QString::fromLatin1(digest.left(16)) + ".lock").toStdString());
    if (!program_folder.empty()) paths_.push_back(program_folder + "/" + folder_lock_name);
}

SingleInstance::~SingleInstance() {
    for (const int fd : fds_) ::close(fd);
}

bool SingleInstance::claim() {
    if (claimed_) return true;
    std::vector<int> held;
    for (const std::string& path : paths_) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) continue;  // no place for this marker: do not lock the user out for it
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            for (const int h : held) ::close(h);
            return false;
        }
        held.push_back(fd);
    }
    fds_ = std::move(held);
    claimed_ = true;
    return true;
}

}  // namespace orvex::shell
