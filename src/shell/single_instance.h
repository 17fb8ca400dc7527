// One running copy per window caption: an exclusive lock on a file named
// from the caption. Testing and claiming are one step, and the system
// drops the lock when the process ends, however it ends.
#pragma once

#include <string>

namespace orvex::shell {

class SingleInstance {
public:
    explicit SingleInstance(const std::string& caption);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the marker; false when another does.
    bool claim();

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace orvex::shell
