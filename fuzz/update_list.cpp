// An update list as a server might send it. A name the list accepts must
// name a file inside the program directory, as the system will open it.
#include <algorithm>
#include <filesystem>
#include <string>

#include "check.h"
#include "entries.h"
#include "text/text.h"
#include "updater/update_list.h"

namespace orvex::fuzz {

namespace {

// The path the system opens: it ends at the first NUL.
std::filesystem::path opened_path(std::string name) {
    name = name.substr(0, name.find('\0'));
    std::replace(name.begin(), name.end(), '\\', '/');
    return (std::filesystem::path("/program") / name).lexically_normal();
}

void check_name(const std::string& name) {
    if (!updater::stays_inside(name)) return;
    const std::string opened = opened_path(name).generic_string();
    FUZZ_CHECK(opened.starts_with("/program/"));
    FUZZ_CHECK(opened.size() > std::string_view("/program/").size());
    // A name UPDATE would install never opens one of the user's files,
    // whatever its letter case, dots and doubled slashes.
    if (!updater::installable(name)) return;
    std::string lower = opened;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch; });
    FUZZ_CHECK(!lower.starts_with("/program/log/") && lower != "/program/fields.ini" &&
               lower != "/program/settings.dll");
}

}  // namespace

int update_list(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = updater::list_lines(body);
    for (const std::string& line : lines) {
        const auto entry = updater::read_entry(line);
        if (!entry) continue;
        check_name(entry->name);
        const auto again = updater::read_entry(updater::write_entry(*entry));
        FUZZ_CHECK(again && again->name == entry->name && again->digest == entry->digest &&
                   again->size == entry->size && again->main_program == entry->main_program);
    }
    const std::string main = updater::main_program(lines);
    check_name(main);
    const std::string base = updater::list_base(body);
    FUZZ_CHECK(base.empty() || base.back() == '/');
    return 0;
}

}  // namespace orvex::fuzz
