#include "cli/cli.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <stdexcept>
#include <sys/stat.h>

#include "checker/change_summary.h"
#include "checker/check.h"
#include "checker/command_tree.h"
#include "cli/carriers_command.h"
#include "cli/script_bytes.h"
#include "runtime/printing_dialogs.h"
#include "pages/registry.h"
#include "runtime/private_file.h"
#include "checker/six_check.h"
#include "pages/press_check.h"
#include "pages/value_check.h"
#include "text/text.h"

namespace orvex::cli {

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr const char* help_text = R"(orvex-cli - generate RouterOS scripts from the pages of Orvex, headless

usage:
  orvex-cli pages                 one line per page: index, TAB, page id, TAB, page caption
  orvex-cli controls PAGE         one line per control: name, TAB, kind, TAB, field key or "-", TAB, default
  orvex-cli run PAGE ACTION...    run the actions in order on a fresh page, then print its output box
  orvex-cli check [FILE|-]        check a RouterOS script (FILE, or stdin for - or no FILE) against
                                  the RouterOS 7 command trees: one "LINE: message" per problem
  orvex-cli carriers [--folder DIR]
                                  the carrier lists the routing pages use: where from, then per
                                  carrier its date, networks and addresses covered; exit 1 when
                                  the program folder's copy was refused (the built-in one is used)
  orvex-cli carriers import SRC [--date YYYY-MM-DD] [--folder DIR]
                                  take a newer copy of the carrier data set from folder SRC (its
                                  telecom-ipv4.txt, unicom-ipv4.txt, mobile-ipv4.txt and LICENSE;
                                  the date from --date, else SRC/date.txt, else the one date in
                                  SRC/README.md) into the program folder's carriers/, replacing
                                  the old copy whole; exit 1, nothing changed, when any file is bad.
                                  DIR: the program folder (default: ORVEX_RUN_DIR, else the folder
                                  orvex-cli is in)

PAGE is a page id as `orvex-cli pages` lists them (single_line_static), or the
page caption; the page's index is still accepted.

actions, applied left to right as a person would act on the page:
  --set NAME=VALUE   NAME is a control name or field key. Edit box: the text as typed.
                     Check box and radio box: 1 or 0 (a change runs the box's click).
                     Combo box: the item index.
  --set-file NAME=FILE  as --set, with the bytes of FILE as the value (for texts longer
                     than a command line may carry)
  --row JSON         append a row to the page's line list: a JSON array of strings
  --rows-file FILE   --row for each line of FILE (LF or CR LF; blank lines skipped), for
                     more rows than a command line may carry
  --select N         select row N (from 1) as a click would; 0 selects none
  --press BUTTON     press the button with that control name

options, anywhere:
  --encoding utf-8|gbk   encoding of stdout, stderr and --output (default utf-8)
  --output FILE          write the output box to FILE instead of stdout
  --seed N               seed of the pseudo-random generator (default: the clock, at each press)
  --today YYYY-MM-DD     the date taken as today
  --answer TEXT          what an input box returns (without it the box is cancelled)
  --output-dir DIR       where presses that make files write them (the WireGuard
                         page's 7.X press writes one client file per client there)
  --ros 7.20.8|7.24      check against that release's tree only; by default against both,
                         and a problem found in one of them only ends with its name: (7.20.8)
  --ros 6                check a script for RouterOS 6: quotes, escapes, brackets and the
                         commands inside them, and the forms only RouterOS 7 has (/routing table,
                         /routing rule, routing-table=, @main, /interface wireguard); no tree
  --warnings             run: before each press (or at the end when there is none), print
                         "warning: FIELD: reason" on stderr for each field whose value does not
                         have its form (an address, a port, ...) or that is empty though needed;
                         FIELD is the name --set takes. The press still runs; exit status unchanged
  --summary              check: after the problems, what the script does to the router, in the
                         window's words: per menu what it adds, changes, moves, removes or disables,
                         and a "警告" line for each reset, reboot, shutdown or removal

check reads menu paths, commands and argument names, quotes, escapes and brackets, the
commands in [...] and {...} too; it does not judge values. Scripts for 7.x must pass both trees.

Message boxes go to stderr as "[TITLE] TEXT". Exit status: 0 done (check: no problem),
1 check found problems, 2 usage error, 3 when the last press showed a message and left the
output box unchanged, or showed an error (the account log could not be written).

An edit box takes at most 1024 characters on one line (no CR, LF or NUL), a
multi-line box at most 1048576; no press writes more than 64 MiB.

example:
  orvex-cli run 4 --set lan_ip=10.0.0.1 --press 按钮_安装_生成2x
  orvex-cli run 4 --press 按钮_安装_生成2x | orvex-cli check --ros 7.24
)";

struct Options {
    bool gbk = false;
    std::optional<std::string> output_file;
    std::optional<std::uint64_t> seed;
    std::optional<Date> today;
    std::optional<std::string> answer;
    std::optional<std::string> output_dir;
    std::optional<std::string> ros;
    bool warnings = false;
    bool summary = false;
};

struct Step {
    std::string verb, value;
};

std::string encoded(const std::string& utf8, bool gbk) { return gbk ? text::utf8_to_gbk(utf8) : utf8; }

// No clipboard and no programs to start without a desktop; files that
// presses make go to --output-dir.
class HeadlessDesktop : public Desktop {
public:
    explicit HeadlessDesktop(std::optional<std::string> output_dir) : output_dir_(std::move(output_dir)) {}
    bool copy_text(const std::string&) override { return false; }
    std::string run(const std::string&, const std::vector<std::string>&) override { return {}; }
    std::string open_address(const std::string&) override { return {}; }
    std::optional<std::string> export_folder() const override { return output_dir_; }

private:
    std::optional<std::string> output_dir_;
};

std::string existing_folder(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw UsageError("--output-dir wants an existing folder, got " + path);
    return path;
}

int days_in_month(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

Date parse_date(const std::string& s) {
    Date d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || s.find_first_not_of("0123456789-") != std::string::npos ||
        std::sscanf(s.c_str(), "%4d-%2d-%2d", &d.year, &d.month, &d.day) != 3 || d.month < 1 ||
        d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
        throw UsageError("--today wants a real date as YYYY-MM-DD, got " + s);
    return d;
}

Date clock_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint64_t parse_seed(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19)
        throw UsageError("--seed wants a non-negative integer, got " + s);
    return std::stoull(s);
}

const Page& page_arg(const std::string& arg) {
    const Page* page = pages::find_page(arg);
    if (!page) throw UsageError("unknown page: " + arg);
    return *page;
}

// Splits the arguments into options and the ordered actions.
std::vector<std::string> take_options(const std::vector<std::string>& args, Options& options,
                                      std::vector<Step>& steps) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--encoding") {
            const std::string& e = value();
            if (e != "utf-8" && e != "gbk") throw UsageError("--encoding is utf-8 or gbk, got " + e);
            options.gbk = e == "gbk";
        } else if (a == "--output") {
            options.output_file = value();
        } else if (a == "--seed") {
            options.seed = parse_seed(value());
        } else if (a == "--today") {
            options.today = parse_date(value());
        } else if (a == "--answer") {
            options.answer = value();
        } else if (a == "--output-dir") {
            options.output_dir = existing_folder(value());
        } else if (a == "--ros") {
            options.ros = value();
        } else if (a == "--warnings") {
            options.warnings = true;
        } else if (a == "--summary") {
            options.summary = true;
        } else if (a == "--set" || a == "--set-file" || a == "--row" || a == "--rows-file" || a == "--select" ||
                   a == "--press") {
            steps.push_back({a, value()});
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + a);
        } else {
            words.push_back(a);
        }
    }
    return words;
}

std::string default_text(const Control& c) {
    switch (c.kind) {
        case Kind::edit:
        case Kind::check:
        case Kind::radio:
        case Kind::combo: return c.initial;
        default: return "";
    }
}

std::string with_crlf(std::string text) {
    // A text typed with CR LF already (or on one line) goes on as it is.
    const auto lone_feed = [&text](std::size_t i) { return text[i] == '\n' && (i == 0 || text[i - 1] != '\r'); };
    std::size_t first = text.find('\n');
    while (first != std::string::npos && !lone_feed(first)) first = text.find('\n', first + 1);
    if (first == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    out.append(text, 0, first);
    for (std::size_t i = first; i < text.size(); ++i) {
        if (lone_feed(i)) out += '\r';
        out += text[i];
    }
    return out;
}

const Control& control_arg(const Page& page, const std::string& name) {
    const int i = page.find(name);
    if (i < 0) throw UsageError("page " + page.caption + " has no control or key " + name);
    return page.controls[static_cast<std::size_t>(i)];
}

int list_index(const Page& page) {
    for (std::size_t i = 0; i < page.controls.size(); ++i)
        if (page.controls[i].kind == Kind::list) return static_cast<int>(i);
    throw UsageError("page " + page.caption + " has no line list");
}

// NAME=VALUE split at its first '='.
std::pair<std::string, std::string> assignment_parts(const std::string& verb, const std::string& assignment) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) throw UsageError(verb + " wants NAME=" + (verb == "--set" ? "VALUE" : "FILE") + ", got " + assignment);
    return {assignment.substr(0, eq), assignment.substr(eq + 1)};
}

void set_value(PageContext& context, const std::string& name, std::string value) {
    const Page& page = context.state.page();
    const Control& c = control_arg(page, name);
    ControlState& s = context.state.at(page.find(name));
    switch (c.kind) {
        case Kind::edit:
        case Kind::output:
            // Multi-line boxes hold CR LF breaks, as typed into the window.
            if (c.multiline || c.kind == Kind::output) value = with_crlf(std::move(value));
            if (c.kind == Kind::edit)
                if (const auto problem = value_problem(c, value)) throw UsageError(name + ": " + *problem);
            s.text = std::move(value);
            return;
        case Kind::check:
        case Kind::radio: {
            if (value != "0" && value != "1") throw UsageError(name + " is a box: give 1 or 0");
            const bool on = value == "1";
            if (s.checked == on) return;
            context.state.set_checked(name, on);
            run_event(c, context);  // a change is a click on the box
            return;
        }
        case Kind::combo: {
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
                value.size() > 4 || std::stoi(value) >= static_cast<int>(c.items.size()))
                throw UsageError(name + " wants an item index below " + std::to_string(c.items.size()));
            const int index = std::stoi(value);
            if (s.index == index) return;
            s.index = index;
            run_event(c, context);
            return;
        }
        default: throw UsageError(name + " is a " + std::string(kind_name(c.kind)) + ", not a value");
    }
}

// The size of a regular file of at most `max_bytes`; `what` says, for the
// error, what may be no larger.
std::uintmax_t bounded_file_size(const std::string& path, std::uintmax_t max_bytes, const std::string& what) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) throw UsageError("cannot read " + path);
    if (!std::filesystem::is_regular_file(status)) throw UsageError("--set-file wants a regular file, got " + path);
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > max_bytes) throw UsageError(path + " is larger than " + what);
    return size;
}

// Reads up to `size` bytes of the file into `bytes`; the count read, fewer
// when the file shrank meanwhile. A large read goes straight from the file
// into `bytes`, not through a stream buffer.
std::size_t read_file(const std::string& path, char* bytes, std::uintmax_t size) {
    std::ifstream file(path, std::ios::binary);
    if (file.is_open()) file.read(bytes, static_cast<std::streamsize>(size));
    if (!file.is_open() || file.bad()) throw UsageError("cannot read " + path);
    return static_cast<std::size_t>(file.gcount());
}

// The bytes of a regular file of at most `max_bytes`.
std::string file_bytes(const std::string& path, std::uintmax_t max_bytes, const std::string& what) {
    std::string bytes(static_cast<std::size_t>(bounded_file_size(path, max_bytes, what)), '\0');
    bytes.resize(read_file(path, bytes.data(), bytes.size()));
    return bytes;
}

void add_row(PageContext& context, std::string_view json) {
    const Page& page = context.state.page();
    const int i = list_index(page);
    std::vector<std::string> row;
    try {
        row = parse_json_strings(json);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    const auto columns = page.controls[static_cast<std::size_t>(i)].items.size();
    if (row.size() != columns)
        throw UsageError("a row of this list has " + std::to_string(columns) + " columns");
    context.state.at(i).rows.push_back(std::move(row));
}

void add_rows(PageContext& context, const std::string& path) {
    const std::string rows = file_bytes(path, max_output_bytes, "64 MiB");
    std::size_t number = 0;
    for (std::string_view line : text::split_views(rows, "\n")) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        try {
            add_row(context, line);
        } catch (const UsageError& e) {
            throw UsageError(path + " line " + std::to_string(number) + ": " + e.what());
        }
    }
}

void select_row(PageContext& context, const std::string& n) {
    const Page& page = context.state.page();
    const int i = list_index(page);
    ControlState& s = context.state.at(i);
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 9 ||
        std::stoul(n) > s.rows.size())
        throw UsageError("--select wants a row number from 0 to " + std::to_string(s.rows.size()));
    const int row = std::stoi(n) - 1;
    if (row == s.selected) return;  // clicking the focused row does nothing
    s.selected = row;
    if (row >= 0) run_event(page.controls[static_cast<std::size_t>(i)], context);
}

checker::Releases releases_arg(const std::optional<std::string>& ros) {
    if (!ros) return checker::tree::all_releases();
    if (const auto release = checker::tree::release(*ros)) return *release;
    throw UsageError("--ros is 6, 7.20.8 or 7.24, got " + *ros);
}

// At most max_bytes from the stream, as a file is bounded: an endless
// stream is refused once it has gone past the bound.
void read_stream(std::istream& in, ScriptBytes& bytes, const std::string& what) {
    std::size_t size = 0;
    while (in && size < bytes.capacity()) {
        const std::size_t block = std::min<std::size_t>(bytes.capacity() - size, std::size_t{1} << 20);
        in.read(bytes.data() + size, static_cast<std::streamsize>(block));
        size += static_cast<std::size_t>(in.gcount());
    }
    if (size >= bytes.capacity()) throw UsageError("stdin is larger than " + what);
    if (in.bad()) throw UsageError("cannot read stdin");
    bytes.set_size(size);
}

bool checks_for_6(const std::optional<std::string>& ros) { return ros && (*ros == "6" || *ros == "6.X"); }
// The lines the window shows beside its output box, for the same script.
void print_change_summary(std::string_view script, const Options& options, std::ostream& out) {
    for (const std::string& line : checker::change_summary(script)) out << encoded(line, options.gbk) << '\n';
}

int check_script(const std::vector<std::string>& words, const Options& options, std::istream& in,
                 std::ostream& out) {
    const bool six = checks_for_6(options.ros);
    const checker::Releases releases = six ? checker::Releases{} : releases_arg(options.ros);
    if (words.size() > 2) throw UsageError("check takes one FILE (or - for stdin)");
    const std::string what = "any script a press writes";
    std::optional<ScriptBytes> bytes;
    if (words.size() == 1 || words[1] == "-") {
        bytes.emplace(max_output_bytes + 1);  // one byte past the bound tells a stream that is too long
        read_stream(in, *bytes, what);
    } else if (std::filesystem::is_directory(words[1])) {
        throw UsageError("cannot read " + words[1] + ": a folder");
    } else {
        const auto size = bounded_file_size(words[1], max_output_bytes, what);
        bytes.emplace(static_cast<std::size_t>(size));
        bytes->set_size(read_file(words[1], bytes->data(), size));
    }
    const std::string_view script = bytes->view();
    const auto problems = six ? checker::check_for_6(script) : checker::check_script(script, releases);
    for (const checker::Problem& p : problems) out << encoded(checker::problem_line(p), options.gbk) << '\n';
    if (options.summary) print_change_summary(script, options, out);
    return problems.empty() ? exit_ok : exit_problems;
}

// Prints the findings of the page as it stands, each once per run: a
// finding that stays through several presses is told only once.
class Warnings {
public:
    Warnings(bool on, bool gbk, std::ostream& err) : on_(on), gbk_(gbk), err_(err) {}
    void tell(const PageState& state) {
        if (!on_) return;
        for (const Finding& f : page_findings(state)) {
            const std::string line = "warning: " + f.field + ": " + f.reason;
            if (std::find(told_.begin(), told_.end(), line) != told_.end()) continue;
            err_ << encoded(line, gbk_) << '\n';
            told_.push_back(line);
        }
    }

private:
    bool on_, gbk_;
    std::ostream& err_;
    std::vector<std::string> told_;
};

int run_page(const Page& page, const std::vector<Step>& steps, const Options& options,
             std::ostream& out, std::ostream& err) {
    runtime::PrintingDialogs dialogs(err, options.gbk, options.answer);
    HeadlessDesktop desktop(options.output_dir);
    Random random(options.seed);
    Environment env{dialogs, desktop, random,
                    [&] { return options.today ? *options.today : clock_today(); }, "."};
    if (const char* dir = std::getenv("ORVEX_RUN_DIR"); dir && *dir) env.run_directory = dir;
    PageState state(page);
    PageContext context{state, env};

    Warnings warnings(options.warnings, options.gbk, err);
    bool refused = false, pressed = false;
    for (const Step& step : steps) {
        if (step.verb == "--set") {
            auto [name, value] = assignment_parts(step.verb, step.value);
            set_value(context, name, std::move(value));
        } else if (step.verb == "--set-file") {
            const auto [name, path] = assignment_parts(step.verb, step.value);
            // A multi-line box's characters take four bytes each at most.
            set_value(context, name, file_bytes(path, 4 * max_text_chars, "any box takes"));
        } else if (step.verb == "--row") {
            add_row(context, step.value);
        } else if (step.verb == "--rows-file") {
            add_rows(context, step.value);
        } else if (step.verb == "--select") {
            select_row(context, step.value);
        } else {
            const Control& c = control_arg(page, step.value);
            if (c.kind != Kind::button) throw UsageError(step.value + " is not a button");
            warnings.tell(state);
            pressed = true;
            // As the window does: no script from a misread number or a missing password.
            if (const auto refusal = press_refusal(c, state)) {
                dialogs.message(*refusal, standard_title, style::icon_warning);
                refused = true;
                continue;
            }
            const int before = dialogs.shown;
            const std::string output_before = state.output();
            run_event(c, context);
            refused = dialogs.shown > before &&
                      (state.output() == output_before || (dialogs.last_style & 0xF0) == style::icon_error);
        }
    }
    if (!pressed) warnings.tell(state);
    // No copy of a long script when it goes out as it is.
    const std::string gbk = options.gbk ? text::utf8_to_gbk(state.output()) : std::string();
    const std::string& result = options.gbk ? gbk : state.output();
    if (options.output_file) {
        // A script may hold keys and passwords: owner-only, never through a link.
        if (const auto problem = runtime::write_private_file(*options.output_file, result))
            throw UsageError("cannot write " + *problem);
    } else {
        out << result;
    }
    return refused ? exit_refused : exit_ok;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, std::cin, out, err);
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        for (const std::string& a : args)
            if (a == "--help" || a == "-h") {
                out << help_text;
                return exit_ok;
            }
        if (!args.empty() && args[0] == "carriers")
            return carriers_command(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
        std::vector<Step> steps;
        const std::vector<std::string> words = take_options(args, options, steps);
        if (words.empty()) throw UsageError("no command; try orvex-cli --help");
        const std::string& command = words[0];
        if (command == "pages" && words.size() == 1 && steps.empty()) {
            for (const Page& p : pages::all_pages())
                out << encoded(std::to_string(p.index) + "\t" + p.id + "\t" + p.caption, options.gbk) << '\n';
            return exit_ok;
        }
        if (command == "controls" && words.size() == 2 && steps.empty()) {
            for (const Control& c : page_arg(words[1]).controls) {
                if (c.kind == Kind::label) continue;
                out << encoded(c.name + "\t" + std::string(kind_name(c.kind)) + "\t" +
                                   (c.key.empty() ? "-" : c.key) + "\t" + default_text(c),
                               options.gbk)
                    << '\n';
            }
            return exit_ok;
        }
        if (command == "run" && words.size() == 2) return run_page(page_arg(words[1]), steps, options, out, err);
        if (command == "check" && steps.empty()) return check_script(words, options, in, out);
        throw UsageError("bad command line; try orvex-cli --help");
    } catch (const UsageError& e) {
        err << encoded(std::string("orvex-cli: ") + e.what(), options.gbk) << '\n';
        return exit_usage;
    }
}

}  // namespace orvex::cli
