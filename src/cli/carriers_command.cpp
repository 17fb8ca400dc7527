#include "cli/carriers_command.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "carriers/carrier_import.h"
#include "carriers/carrier_lists.h"
#include "cli/cli.h"
#include "text/text.h"

namespace orvex::cli {

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The program folder whose lists are meant: --folder, else ORVEX_RUN_DIR as
// for `run`, else the folder this program file is in.
std::string program_folder(const std::optional<std::string>& given) {
    if (given) return *given;
    if (const char* dir = std::getenv("ORVEX_RUN_DIR"); dir && *dir) return dir;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

void print_lists(const carriers::CarrierSet& set, std::ostream& out, bool gbk) {
    for (const carriers::Carrier carrier : carriers::all_carriers) {
        const carriers::CarrierList& list = set.of(carrier);
        const std::string line = std::string(carriers::carrier_key(carrier)) + " (" +
                                 std::string(carriers::carrier_caption(carrier)) + ")\t" + set.date + "\t" +
                                 std::to_string(list.networks.size()) + " networks\t" +
                                 std::to_string(list.addresses) + " addresses";
        out << (gbk ? text::utf8_to_gbk(line) : line) << '\n';
    }
}

}  // namespace

int carriers_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool gbk = false;
    const auto encoded = [&](const std::string& s) { return gbk ? text::utf8_to_gbk(s) : s; };
    try {
        std::optional<std::string> folder, date;
        std::vector<std::string> words;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
                return args[++i];
            };
            if (a == "--folder") folder = value();
            else if (a == "--date") date = value();
            else if (a == "--encoding") {
                const std::string& e = value();
                if (e != "utf-8" && e != "gbk") throw UsageError("--encoding is utf-8 or gbk, got " + e);
                gbk = e == "gbk";
            } else if (a.rfind("--", 0) == 0) throw UsageError("unknown option for carriers: " + a);
            else words.push_back(a);
        }
        const std::string run_directory = program_folder(folder);
        const std::string shown_folder = (std::filesystem::path(run_directory) / carriers::folder_name).string();

        if (words.empty()) {
            if (date) throw UsageError("--date goes with carriers import");
            const carriers::CarrierSet set = carriers::read_program_folder(run_directory);
            if (!set.built_in) {
                out << encoded("lists in use: " + shown_folder) << '\n';
            } else if (set.problems.empty()) {
                out << encoded("lists in use: built-in copy (" + shown_folder + " holds none)") << '\n';
            } else {
                out << encoded("lists in use: built-in copy; the copy in " + shown_folder + " was refused:") << '\n';
                for (const std::string& p : set.problems) out << encoded("  " + p) << '\n';
            }
            print_lists(set, out, gbk);
            return set.problems.empty() ? exit_ok : exit_problems;
        }
        if (words[0] == "import" && words.size() == 2) {
            if (!std::filesystem::is_directory(words[1])) throw UsageError("carriers import wants a folder, got " + words[1]);
            const carriers::ImportResult result = carriers::import_copy(words[1], run_directory, date);
            if (!result.set) {
                err << encoded("orvex-cli: carriers import refused, " + shown_folder + " is unchanged:") << '\n';
                for (const std::string& p : result.problems) err << encoded("  " + p) << '\n';
                return exit_problems;
            }
            out << encoded("imported into " + shown_folder) << '\n';
            print_lists(*result.set, out, gbk);
            return exit_ok;
        }
        throw UsageError("carriers takes nothing, or import DIR; try orvex-cli --help");
    } catch (const UsageError& e) {
        err << encoded(std::string("orvex-cli: ") + e.what()) << '\n';
        return exit_usage;
    }
}

}  // namespace orvex::cli
