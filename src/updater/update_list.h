// The update list: one comma-separated line per file (name, MD5 digest,
// size, main-program flag), GBK with CR LF on the server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::updater {

// The detached signature of the list's exact bytes, beside it on the site.
inline constexpr const char* list_signature_name = "uplist.txt.sig";

struct ListEntry {
    std::string name;    // relative to the program directory, '/' or '\' between directories
    std::string digest;  // MD5, 32 lower-case hex digits as the site builder writes it
    std::string size;    // for people reading the list; never read back
    bool main_program = false;
};

// The lines of a list as served (GBK), in UTF-8. Lines end in CR LF or in
// LF alone; the empty remainder after a final line end is no line.
std::vector<std::string> list_lines(std::string_view gbk_body);

// Whether the body is a web page (an error page served with status 200)
// rather than a list: no listed name begins with '<'.
bool looks_like_web_page(std::string_view body);

// A line with fewer than four fields is no entry.
std::optional<ListEntry> read_entry(std::string_view line);

// Whether the installed file, whose digest is `file_digest` (lower case, as
// computed; empty when it could not be read), is the listed version. Letter
// case counts: a digest listed in upper case never matches, so its file is
// fetched on every run.
bool installed_file_current(std::string_view file_digest, std::string_view listed_digest);

// Whether a fetched file is the one the list describes. Letter case is
// ignored, so a file listed in upper case is still installed.
bool fetched_file_matches(std::string_view file_digest, std::string_view listed_digest);

// The line as the site builder writes it (without line end).
std::string write_entry(const ListEntry& entry);

// The name of the first entry marked as the main program; empty when none.
std::string main_program(const std::vector<std::string>& lines);

// The address up to and including its last '/', backslashes read as
// slashes; empty when the address has no '/'.
std::string list_base(std::string_view list_address);

// Whether a listed name stays inside the program directory: not absolute,
// no drive letter, no NUL byte, no ".." component, and it names a file.
bool stays_inside(std::string_view name);

// Whether a listed name is one of the files a copy in use keeps for its
// user (the account log, the remembered fields, the look, kept keys,
// UPDATE's own log and staging): no list may replace them. Letter case is
// ignored, and "." components and doubled slashes do not hide a name.
bool user_file(std::string_view name);

// Whether UPDATE may install a listed name: a program file inside the folder.
inline bool installable(std::string_view name) { return stays_inside(name) && !user_file(name); }

}  // namespace orvex::updater
