#include "cli/cli.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <stdexcept>

#include "pages/printing_dialogs.h"
#include "pages/registry.h"
#include "text/text.h"

namespace orvex::cli {

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr const char* help_text = R"(orvex-cli - generate RouterOS scripts from the pages of Orvex, headless

usage:
  orvex-cli pages                 one line per page: index, TAB, page caption
  orvex-cli controls PAGE         one line per control: name, TAB, kind, TAB, field key or "-", TAB, default
  orvex-cli run PAGE ACTION...    run the actions in order on a fresh page, then print its output box

PAGE is the page index 1-25 or the page caption.

actions, applied left to right as a person would act on the page:
  --set NAME=VALUE   NAME is a control name or field key. Edit box: the text as typed.
                     Check box and radio box: 1 or 0 (a change runs the box's click).
                     Combo box: the item index.
  --set-file NAME=FILE  as --set, with the bytes of FILE as the value (for texts longer
                     than a command line may carry)
  --row JSON         append a row to the page's line list: a JSON array of strings
  --select N         select row N (from 1) as a click would; 0 selects none
  --press BUTTON     press the button with that control name

options, anywhere:
  --encoding utf-8|gbk   encoding of stdout, stderr and --output (default utf-8)
  --output FILE          write the output box to FILE instead of stdout
  --seed N               seed of the pseudo-random generator (default: the clock, at each press)
  --today YYYY-MM-DD     the date taken as today
  --answer TEXT          what an input box returns (without it the box is cancelled)

Message boxes go to stderr as "[TITLE] TEXT". Exit status: 0 done, 2 usage error,
3 when the last press showed a message and left the output box unchanged.

example:
  orvex-cli run 4 --set lan_ip=10.0.0.1 --press 按钮_安装_生成2x
)";

struct Options {
    bool gbk = false;
    std::optional<std::string> output_file;
    std::optional<std::uint64_t> seed;
    std::optional<Date> today;
    std::optional<std::string> answer;
};

struct Step {
    std::string verb, value;
};

std::string encoded(const std::string& utf8, bool gbk) { return gbk ? text::utf8_to_gbk(utf8) : utf8; }

// No clipboard and no programs to start without a desktop.
class HeadlessDesktop : public Desktop {
public:
    bool copy_text(const std::string&) override { return false; }
    std::string run(const std::string&, const std::vector<std::string>&) override { return {}; }
    std::string open_address(const std::string&) override { return {}; }
};

Date parse_date(const std::string& s) {
    Date d;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' ||
        std::sscanf(s.c_str(), "%4d-%2d-%2d", &d.year, &d.month, &d.day) != 3 || d.month < 1 ||
        d.month > 12 || d.day < 1 || d.day > 31)
        throw UsageError("--today wants YYYY-MM-DD, got " + s);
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
        } else if (a == "--set" || a == "--set-file" || a == "--row" || a == "--select" || a == "--press") {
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

std::string with_crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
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
            s.text = c.multiline || c.kind == Kind::output ? with_crlf(value) : std::move(value);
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

std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (file.is_open()) bytes << file.rdbuf();
    if (!file.is_open() || file.bad()) throw UsageError("cannot read " + path);
    return std::move(bytes).str();
}

void add_row(PageContext& context, const std::string& json) {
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

int run_page(const Page& page, const std::vector<Step>& steps, const Options& options,
             std::ostream& out, std::ostream& err) {
    PrintingDialogs dialogs(err, options.gbk, options.answer);
    HeadlessDesktop desktop;
    Random random(options.seed);
    Environment env{dialogs, desktop, random,
                    [&] { return options.today ? *options.today : clock_today(); }, "."};
    if (const char* dir = std::getenv("ORVEX_RUN_DIR"); dir && *dir) env.run_directory = dir;
    PageState state(page);
    PageContext context{state, env};

    bool refused = false;
    for (const Step& step : steps) {
        if (step.verb == "--set") {
            auto [name, value] = assignment_parts(step.verb, step.value);
            set_value(context, name, std::move(value));
        } else if (step.verb == "--set-file") {
            const auto [name, path] = assignment_parts(step.verb, step.value);
            set_value(context, name, file_bytes(path));
        } else if (step.verb == "--row") {
            add_row(context, step.value);
        } else if (step.verb == "--select") {
            select_row(context, step.value);
        } else {
            const Control& c = control_arg(page, step.value);
            if (c.kind != Kind::button) throw UsageError(step.value + " is not a button");
            const int before = dialogs.shown;
            const std::string output_before = state.output();
            run_event(c, context);
            refused = dialogs.shown > before && state.output() == output_before;
        }
    }
    // No copy of a long script when it goes out as it is.
    const std::string gbk = options.gbk ? text::utf8_to_gbk(state.output()) : std::string();
    const std::string& result = options.gbk ? gbk : state.output();
    if (options.output_file) {
        std::ofstream file(*options.output_file, std::ios::binary | std::ios::trunc);
        file << result;
        if (!file) throw UsageError("cannot write " + *options.output_file);
    } else {
        out << result;
    }
    return refused ? exit_refused : exit_ok;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        for (const std::string& a : args)
            if (a == "--help" || a == "-h") {
                out << help_text;
                return exit_ok;
            }
        std::vector<Step> steps;
        const std::vector<std::string> words = take_options(args, options, steps);
        if (words.empty()) throw UsageError("no command; try orvex-cli --help");
        const std::string& command = words[0];
        if (command == "pages" && words.size() == 1 && steps.empty()) {
            for (const Page& p : pages::all_pages())
                out << encoded(std::to_string(p.index) + "\t" + p.caption, options.gbk) << '\n';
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
        throw UsageError("bad command line; try orvex-cli --help");
    } catch (const UsageError& e) {
        err << encoded(std::string("orvex-cli: ") + e.what(), options.gbk) << '\n';
        return exit_usage;
    }
}

}  // namespace orvex::cli
