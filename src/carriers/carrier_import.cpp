#include "carriers/carrier_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace orvex::carriers {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t max_readme_bytes = std::size_t{1} << 20;
constexpr std::size_t max_license_bytes = std::size_t{64} << 10;
constexpr std::string_view license_name = "LICENSE";

// The whole of a small regular file, or nothing.
std::optional<std::string> small_file(const fs::path& path, std::size_t max_bytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const auto size = fs::file_size(path, error);
    if (error || size > max_bytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.good() && !in.eof()) return std::nullopt;
    return bytes;
}

// Every distinct real date written as YYYY-MM-DD in the text.
std::set<std::string> dates_in(std::string_view text) {
    std::set<std::string> dates;
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; i + 10 <= text.size(); ++i) {
        if (i > 0 && digit(i - 1)) continue;
        if (digit(i + 10)) continue;
        if (const auto date = read_date(text.substr(i, 10))) dates.insert(*date);
    }
    return dates;
}

// Writes and flushes one file; the reason when it could not.
std::optional<std::string> write_synced(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return "无法写入 " + path.string() + "：" + std::strerror(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return "无法写入 " + path.string() + "：" + reason;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const std::string reason = synced ? "" : std::strerror(errno);
    if (::close(fd) != 0 || !synced) return "无法写入 " + path.string() + "：" + reason;
    return std::nullopt;
}

void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string list_text(const CarrierList& list) {
    std::string text;
    for (const std::string& network : list.networks) text.append(network).push_back('\n');
    return text;
}

// Puts the staged folder in the place of `target`: exchanged at one stroke
// where the file system can, else moved aside first (meanwhile the folder
// holds no copy, and the program uses its own).
std::optional<std::string> put_in_place(const fs::path& staged, const fs::path& target) {
    std::error_code error;
    const bool had_copy = fs::exists(fs::symlink_status(target, error));
    if (!had_copy) {
        if (::rename(staged.c_str(), target.c_str()) != 0)
            return "无法放入 " + target.string() + "：" + std::strerror(errno);
        return std::nullopt;
    }
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(staged, error);  // now the old copy
        return std::nullopt;
    }
    const fs::path aside = staged.string() + "-old";
    if (::rename(target.c_str(), aside.c_str()) != 0)
        return "无法替换 " + target.string() + "：" + std::strerror(errno);
    if (::rename(staged.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::rename(aside.c_str(), target.c_str());
        return "无法替换 " + target.string() + "：" + reason;
    }
    fs::remove_all(aside, error);
    return std::nullopt;
}

}  // namespace

DateReading copy_date(const std::string& source, const std::optional<std::string>& given) {
    if (given) {
        if (const auto date = read_date(*given)) return {date, {}};
        return {std::nullopt, "日期 " + *given + " 不是真实的日期（应如 2026-02-16）"};
    }
    const fs::path dir(source);
    if (const auto text = small_file(dir / date_file_name, 64)) {
        if (const auto date = read_date(*text)) return {date, {}};
        return {std::nullopt, (dir / date_file_name).string() + " 中没有日期（应如 2026-02-16）"};
    }
    const auto readme = small_file(dir / "README.md", max_readme_bytes);
    const std::set<std::string> dates = readme ? dates_in(*readme) : std::set<std::string>{};
    if (dates.size() == 1) return {*dates.begin(), {}};
    return {std::nullopt, "无法从 " + source + " 得知数据的日期（没有 date.txt，README.md 中" +
                              (dates.empty() ? "没有日期" : "有多个日期") + "）：请用 --date YYYY-MM-DD 指定"};
}

ImportResult import_copy(const std::string& source, const std::string& run_directory,
                         const std::optional<std::string>& date) {
    ImportResult result;
    const DateReading dated = copy_date(source, date);
    if (!dated.date) result.problems.push_back(dated.problem);
    FolderReading reading = read_folder(source, dated.date ? dated.date : std::optional<std::string>("1990-01-01"));
    for (std::string& p : reading.problems) result.problems.push_back(std::move(p));
    // The licence travels with the data.
    const fs::path license_path = fs::path(source) / license_name;
    const auto license = small_file(license_path, max_license_bytes);
    if (!license || license->empty()) result.problems.push_back("缺少许可文件 " + license_path.string() + "，它须与数据同在");
    if (!result.problems.empty()) return result;

    const fs::path run(run_directory);
    const fs::path staged = run / (".carriers-new-" + std::to_string(::getpid()));
    std::error_code error;
    fs::remove_all(staged, error);
    if (!fs::create_directory(staged, error)) {
        result.problems.push_back("无法在 " + run_directory + " 中建立文件夹：" + error.message());
        return result;
    }
    std::optional<std::string> failed = write_synced(staged / date_file_name, *dated.date + "\n");
    for (const Carrier carrier : all_carriers)
        if (!failed) failed = write_synced(staged / list_file_name(carrier), list_text(reading.set->of(carrier)));
    if (!failed) failed = write_synced(staged / license_name, *license);
    if (!failed) {
        sync_directory(staged);
        failed = put_in_place(staged, run / folder_name);
    }
    if (failed) {
        fs::remove_all(staged, error);
        result.problems.push_back(*failed);
        return result;
    }
    sync_directory(run);
    CarrierSet now = read_program_folder(run_directory);
    if (!now.problems.empty()) {
        result.problems = std::move(now.problems);
        return result;
    }
    result.set = std::move(now);
    return result;
}

}  // namespace orvex::carriers
