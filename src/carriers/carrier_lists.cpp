#include "carriers/carrier_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "text/ipv4.h"

namespace orvex::carriers {

namespace built_in_text {
extern const std::string_view date;
extern const std::string_view telecom;
extern const std::string_view unicom;
extern const std::string_view mobile;
}  // namespace built_in_text

namespace {

struct Range {
    std::uint32_t address;
    int prefix;
    const char* text;
};

// Ranges no carrier announces on the public internet: private, shared,
// loopback, link-local, documentation, benchmarking, multicast and reserved.
constexpr Range reserved_ranges[] = {
    {0x00000000, 8, "0.0.0.0/8"},       {0x0A000000, 8, "10.0.0.0/8"},
    {0x64400000, 10, "100.64.0.0/10"},  {0x7F000000, 8, "127.0.0.0/8"},
    {0xA9FE0000, 16, "169.254.0.0/16"}, {0xAC100000, 12, "172.16.0.0/12"},
    {0xC0000000, 24, "192.0.0.0/24"},   {0xC0000200, 24, "192.0.2.0/24"},
    {0xC0586300, 24, "192.88.99.0/24"}, {0xC0A80000, 16, "192.168.0.0/16"},
    {0xC6120000, 15, "198.18.0.0/15"},  {0xC6336400, 24, "198.51.100.0/24"},
    {0xCB007100, 24, "203.0.113.0/24"}, {0xE0000000, 4, "224.0.0.0/4"},
    {0xF0000000, 4, "240.0.0.0/4"},
};

std::uint32_t mask_of(int prefix) { return prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix); }

// The addresses the networks cover together, each counted once however
// the networks overlap.
std::uint64_t covered_addresses(std::vector<std::pair<std::uint64_t, std::uint64_t>> spans) {
    std::sort(spans.begin(), spans.end());
    std::uint64_t total = 0, end = 0;  // end: one past the last address counted
    for (const auto& [first, last] : spans) {
        const std::uint64_t from = std::max(first, end);
        if (last + 1 > from) total += last + 1 - from;
        end = std::max(end, last + 1);
    }
    return total;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::string line_text(std::string_view line) {
    // A damaged file may hold anything: show a short, printable piece.
    std::string shown;
    for (const char ch : line.substr(0, 60)) shown += (ch >= 0x20 && ch < 0x7F) ? ch : '?';
    if (line.size() > 60) shown += "...";
    return shown;
}

struct FileRead {
    std::optional<std::string> bytes;
    std::string problem;
};

FileRead read_file(const std::filesystem::path& path, const std::string& label, std::size_t max_bytes) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return {std::nullopt, "缺少文件 " + label};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, label + " 不是普通文件"};
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {std::nullopt, "无法读取 " + label + "：" + error.message()};
    if (size > max_bytes)
        return {std::nullopt, label + " 过大（" + std::to_string(size) + " 字节，最多 " + std::to_string(max_bytes) +
                                  " 字节），不像是运营商地址库"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "无法读取 " + label};
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad() || bytes.size() > max_bytes) return {std::nullopt, "无法读取 " + label};
    return {std::move(bytes), {}};
}

CarrierSet built_in_set() {
    CarrierSet set;
    const auto date = read_date(built_in_text::date);
    const std::string_view texts[] = {built_in_text::telecom, built_in_text::unicom, built_in_text::mobile};
    bool sound = date.has_value();
    for (const Carrier carrier : all_carriers) {
        ListReading r = read_list(carrier, texts[static_cast<std::size_t>(carrier)], "内置 " + list_file_name(carrier));
        if (!r.list) {
            std::fprintf(stderr, "%s\n", r.problem.c_str());
            sound = false;
            break;
        }
        set.lists[static_cast<std::size_t>(carrier)] = std::move(*r.list);
    }
    // The build checks these files: a fault here is a broken build, not a user's file.
    if (!sound) std::abort();
    set.date = *date;
    return set;
}

}  // namespace

std::string_view carrier_caption(Carrier carrier) {
    switch (carrier) {
        case Carrier::telecom: return "电信";
        case Carrier::unicom: return "联通";
        case Carrier::mobile: return "移动";
    }
    return "";
}

std::string_view carrier_key(Carrier carrier) {
    switch (carrier) {
        case Carrier::telecom: return "telecom";
        case Carrier::unicom: return "unicom";
        case Carrier::mobile: return "mobile";
    }
    return "";
}

std::string list_file_name(Carrier carrier) { return std::string(carrier_key(carrier)) + "-ipv4.txt"; }

std::optional<std::string> reserved_range(std::uint32_t address, int prefix) {
    for (const Range& r : reserved_ranges) {
        // Two networks overlap when the wider one holds the other's start.
        const std::uint32_t wider = mask_of(std::min(prefix, r.prefix));
        if ((address & wider) == (r.address & wider)) return r.text;
    }
    return std::nullopt;
}

ListReading read_list(Carrier carrier, std::string_view text, const std::string& file_label) {
    CarrierList list{carrier, {}, 0};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    std::size_t line_number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) continue;
        const std::string where = file_label + " 第 " + std::to_string(line_number) + " 行";
        const auto network = ipv4::network(line);
        // Only the plain form goes into scripts: no host bits, no leading zeros.
        if (!network || ipv4::dotted(network->address) + "/" + std::to_string(network->prefix) != line ||
            (network->address & ~mask_of(network->prefix)) != 0)
            return {std::nullopt, where + "不是 IPv4 网络（应如 1.12.14.0/23）：" + line_text(line)};
        if (const auto reserved = reserved_range(network->address, network->prefix))
            return {std::nullopt, where + "是私有或保留地址段（" + *reserved + "）：" + std::string(line)};
        if (network->prefix < widest_prefix)
            return {std::nullopt, where + "的网络过大（宽于 /" + std::to_string(widest_prefix) + "）：" + std::string(line)};
        if (list.networks.size() == max_list_networks)
            return {std::nullopt, file_label + " 的网络超过 " + std::to_string(max_list_networks) + " 条，不像是运营商地址库"};
        list.networks.emplace_back(line);
        const std::uint64_t first = network->address;
        spans.emplace_back(first, first + (std::uint64_t{1} << (32 - network->prefix)) - 1);
    }
    if (list.networks.empty()) return {std::nullopt, file_label + " 是空的，没有一个网络"};
    list.addresses = covered_addresses(std::move(spans));
    return {std::move(list), {}};
}

std::optional<std::string> read_date(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1990 || month < 1 || month > 12 || day < 1) return std::nullopt;
    if (day > days[month - 1] + (month == 2 && leap(year) ? 1 : 0)) return std::nullopt;
    return std::string(text);
}

FolderReading read_folder(const std::string& folder, const std::optional<std::string>& date) {
    const std::filesystem::path dir(folder);
    FolderReading reading;
    CarrierSet set;
    set.built_in = false;
    if (date) {
        set.date = *date;
    } else {
        const std::string label = (dir / date_file_name).string();
        const FileRead file = read_file(dir / date_file_name, label, 64);
        const auto read = file.bytes ? read_date(*file.bytes) : std::nullopt;
        if (read) set.date = *read;
        else reading.problems.push_back(file.bytes ? label + " 中没有日期（应如 2026-02-16）" : file.problem);
    }
    for (const Carrier carrier : all_carriers) {
        const std::string label = (dir / list_file_name(carrier)).string();
        const FileRead file = read_file(dir / list_file_name(carrier), label, max_list_bytes);
        if (!file.bytes) {
            reading.problems.push_back(file.problem);
            continue;
        }
        ListReading r = read_list(carrier, *file.bytes, label);
        if (r.list) set.lists[static_cast<std::size_t>(carrier)] = std::move(*r.list);
        else reading.problems.push_back(std::move(r.problem));
    }
    if (reading.problems.empty()) reading.set = std::move(set);
    return reading;
}

const CarrierSet& built_in() {
    static const CarrierSet set = built_in_set();
    return set;
}

std::string built_in_date() {
    const auto date = read_date(built_in_text::date);
    return date ? *date : built_in().date;  // a faulty date stops the program there
}

CarrierSet read_program_folder(const std::string& run_directory) {
    const std::filesystem::path dir = std::filesystem::path(run_directory) / folder_name;
    std::error_code error;
    // A folder without carriers/ at all simply carries no copy of its own.
    if (!std::filesystem::exists(std::filesystem::symlink_status(dir, error))) return built_in();
    FolderReading reading = read_folder(dir.string());
    if (reading.set) return std::move(*reading.set);
    CarrierSet set = built_in();
    set.problems = std::move(reading.problems);
    return set;
}

const CarrierSet& current(const std::string& run_directory) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<const CarrierSet>> read;
    const std::lock_guard lock(guard);
    auto& slot = read[run_directory];
    if (!slot) slot = std::make_unique<const CarrierSet>(read_program_folder(run_directory));
    return *slot;
}

}  // namespace orvex::carriers
