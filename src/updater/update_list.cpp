#include "updater/update_list.h"

#include <algorithm>

#include "text/text.h"

namespace orvex::updater {

std::vector<std::string> list_lines(std::string_view gbk_body) {
    std::vector<std::string> lines = text::split(text::gbk_to_utf8(gbk_body), "\n");
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

bool looks_like_web_page(std::string_view body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && body[first] == '<';
}

std::optional<ListEntry> read_entry(std::string_view line) {
    const std::vector<std::string> fields = text::split(line, ",");
    if (fields.size() < 4) return std::nullopt;
    return ListEntry{fields[0], fields[1], fields[2], fields[3] == "1"};
}

bool installed_file_current(std::string_view file_digest, std::string_view listed_digest) {
    return !file_digest.empty() && file_digest == listed_digest;
}

bool fetched_file_matches(std::string_view file_digest, std::string_view listed_digest) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch; };
    return !file_digest.empty() &&
           std::ranges::equal(file_digest, listed_digest, {}, lower, lower);
}

std::string write_entry(const ListEntry& entry) {
    return entry.name + "," + entry.digest + "," + entry.size + "," + (entry.main_program ? "1" : "0");
}

std::string main_program(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (const auto entry = read_entry(line); entry && entry->main_program) return entry->name;
    }
    return {};
}

std::string list_base(std::string_view list_address) {
    std::string address(list_address);
    std::replace(address.begin(), address.end(), '\\', '/');
    const std::size_t last = address.rfind('/');
    return last == std::string::npos ? std::string() : address.substr(0, last + 1);
}

bool stays_inside(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\0') != std::string::npos) return false;  // the system would cut the name there
    if (path.size() >= 2 && path[1] == ':') return false;
    for (const std::string& component : text::split(path, "/")) {
        if (component == "..") return false;
    }
    const std::string last = path.substr(path.rfind('/') + 1);
    return last != ".";
}

bool user_file(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::transform(path.begin(), path.end(), path.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch; });
    std::vector<std::string> parts;
    for (std::string& component : text::split(path, "/"))
        if (!component.empty() && component != ".") parts.push_back(std::move(component));
    if (parts.empty()) return false;
    const std::string& first = parts.front();
    if (first == "log" || first == ".update-staging" || first == ".orvex.lock") return true;
    if (parts.size() > 1) return false;
    // Kept keys live in files named for them (wireguard_keys.ini, *.keys, *.key).
    if (first.find("keys") != std::string::npos || first.ends_with(".key")) return true;
    for (const char* kept : {"fields.ini", "settings.dll", "更新日志.txt"})
        if (first == kept) return true;
    return false;
}

}  // namespace orvex::updater
