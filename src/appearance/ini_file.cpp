/*
 * Keeps the text as a list of lines and works on them by index instead of parsing it into a table,
 * which is how comments, blank lines and order survive a write. Reading and writing share one
 * path: find_section() gives the header's index, section_end() bounds the section and find_key()
 * searches between them. Of duplicate sections or keys, the first is both read and replaced.
 */
#include "appearance/ini_file.h"

#include <algorithm>
#include <cctype>

namespace orvex::appearance {

namespace {

constexpr std::size_t npos = std::string::npos;

// The result is a view into the caller's text and must not outlive it.
std::string_view strip(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Sizes are compared first because std::equal reads as many characters from b as a has. The
// unsigned char parameters matter too: std::tolower is undefined for negative values, which bytes
// of non-ASCII text can be.
bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> header_name(std::string_view line) {
    line = strip(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == npos) return std::nullopt;
    // Position 0 holds '[', so close is at least 1 and the length cannot underflow. "[ Skin ] x"
    // gives "Skin"; "[]" gives an empty name and still counts as a header.
    return strip(line.substr(1, close - 1));
}

// Both views point into the line they were parsed from and are valid only until that line changes.
struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entry_of(std::string_view line) {
    line = strip(line);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    // Only the first '=' splits, so "a = b=c" gives the key "a" and the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == npos) return std::nullopt;
    return Entry{strip(line.substr(0, eq)), strip(line.substr(eq + 1))};
}

}  // namespace

IniText::IniText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        // Steps past the line break, so "a\r\nb\r\n" yields two lines and no empty third, while
        // blank lines in between are kept.
        start = end + 1;
    }
}

std::size_t IniText::find_section(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = header_name(lines_[i]);
        if (name && same_letters(*name, section)) return i;
    }
    return npos;
}

std::size_t IniText::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !header_name(lines_[i])) ++i;
    return i;
}

std::optional<std::size_t> IniText::find_key(std::size_t header, std::string_view key) const {
    const std::size_t end = section_end(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto e = entry_of(lines_[i]);
        if (e && same_letters(e->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const std::size_t header = find_section(section);
    if (header == npos) return std::nullopt;
    const auto at = find_key(header, key);
    if (!at) return std::nullopt;
    // Needs no check, because find_key() returns only lines that entry_of() could parse.
    std::string_view v = entry_of(lines_[*at])->value;
    // The length test keeps a lone quote character from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
    // The key is written in the caller's spelling, which replaces the one in the file.
    std::string line = std::string(key) + "=" + std::string(value);
    std::size_t header = find_section(section);
    if (header == npos) {
        // Keep a blank line between sections, as a hand-written file would have.
        if (!lines_.empty() && !strip(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
        return;
    }
    if (const auto at = find_key(header, key)) {
        lines_[*at] = std::move(line);
        return;
    }
    // After the section's last non-blank line, so the blank before the next
    // section stays where it was.
    std::size_t end = section_end(header);
    while (end > header + 1 && strip(lines_[end - 1]).empty()) --end;
    // With the lines "[skin]", "tone=1", "" and "[other]", section_end() gives 3, the loop steps
    // back to 2, and the new line lands right after "tone=1".
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(line));
}

std::string IniText::text() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\r\n";
    return out;
}

}  // namespace orvex::appearance
