// One running copy per window caption: an exclusive lock on a file named
// from the caption in the user's runtime folder, and one in the program
// folder, so that a second window on the same folder is refused even where
// no runtime folder is set. Testing and claiming are one step, and the
// system drops the locks when the process ends, however it ends.
#pragma once

#include <string>
#include <vector>

namespace orvex::shell {

// The lock file a running copy keeps in its program folder.
inline constexpr const char* folder_lock_name = ".orvex.lock";

class SingleInstance {
public:
    explicit SingleInstance(const std::string& caption, const std::string& program_folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the markers; false when another does.
    bool claim();

private:
    std::vector<std::string> paths_;
    std::vector<int> fds_;
    bool claimed_ = false;
};

}  // namespace orvex::shell
