// The script checker on arbitrary text: it ends, and every problem it
// reports names a line of the text, in order.
#include <algorithm>
#include <string_view>

#include "check.h"
#include "checker/check.h"
#include "checker/command_tree.h"
#include "entries.h"

namespace orvex::fuzz {

int script_check(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    for (const checker::Releases releases : {checker::tree::all_releases(), checker::tree::newest_release()}) {
        const auto problems = checker::check_script(script, releases);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            FUZZ_CHECK(problems[i].line >= 1 && problems[i].line <= lines);
            FUZZ_CHECK(!problems[i].message.empty());
            FUZZ_CHECK(i == 0 || problems[i - 1].line <= problems[i].line);
        }
    }
    return 0;
}

}  // namespace orvex::fuzz
