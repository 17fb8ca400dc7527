#include "checker/check.h"

#include <cstdio>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <utility>

#include "checker/command_tree.h"

// How a statement is read:
//   - "/" starts a path from the root, otherwise it starts at the current
//     menu; path words may be separated by blanks or "/" ("/ip firewall
//     mangle", "/ip/firewall/mangle"), ".." goes up one menu. A statement
//     holding only a path makes it the current menu for the statements after
//     it (within the same block).
//   - ":cmd" is a script command, looked up from the root (":log info" too).
//   - A statement starting with "{", "[", "(", '"' or "$" (a block, a
//     function call) is not a command: only its bracketed parts are checked.
// The words after the command:
//   - "name=value": name must be an argument of the command.
//   - A bare word that is an argument name is a flag ("print detail",
//     "as-value"); for script commands a bare word is always a value, since
//     their unnamed values are names and conditions (":for i ...").
//   - Any other word is an unnamed value. RouterOS fills only some arguments
//     from unnamed values; menu commands take one per argument among
//     numbers, number, value-name, file-name and message ("set 0",
//     "get [find] name", "log info text"); script commands as many as the
//     router's scripting manual documents (":local NAME VALUE"), the others
//     any number. A surplus bare word is reported as an unknown argument,
//     a surplus value as an unexpected value.
//   - After "find", and after "where" in commands that take it, the words are
//     conditions on item properties ("name=x", "!disabled", "comment~x"). The
//     trees do not list read-only properties, so a property is accepted when
//     some command of the release takes an argument of that name, or when it
//     is one of a few well-known read-only ones.
//   - Every bracketed part is checked too: "[...]" and "{...}" as statements
//     in the menu of the command that holds them, "(...)" for the brackets
//     inside it.

namespace orvex::checker {

namespace {

using tree::Node;

constexpr int max_depth = 64;
constexpr int unlimited = INT_MAX;

// Where statements run: the menus from the root, and the releases in which
// that path exists (narrowed as the path goes on, so a problem is reported
// once, for the releases that have it).
// The menus of a path from the root, held in place: a statement's walk
// copies it, and a copy must cost no allocation. The trees are a few menus
// deep; a deeper path than fits is not pushed (it cannot exist in them).
class MenuPath {
public:
    MenuPath() = default;
    MenuPath(std::initializer_list<Node> nodes) {
        for (const Node n : nodes) push_back(n);
    }
    std::size_t size() const { return size_; }
    Node operator[](std::size_t i) const { return nodes_[i]; }
    Node back() const { return nodes_[size_ - 1]; }
    bool push_back(Node n) {
        if (size_ == nodes_.size()) return false;
        nodes_[size_++] = n;
        return true;
    }
    void pop_back() { --size_; }

private:
    std::array<Node, 24> nodes_{};
    std::size_t size_ = 0;
};

struct Place {
    MenuPath menus{tree::root};
    Releases active = 0;
};

std::string path_text(const MenuPath& menus) {
    if (menus.size() == 1) return "/";
    std::string path;
    for (std::size_t i = 1; i < menus.size(); ++i) {
        path += i == 1 ? "/" : " ";
        path += tree::name(menus[i]);
    }
    return path;
}

// A word shown in a message, cut short when long.
std::string shown(std::string_view word) {
    constexpr std::size_t most = 40;
    if (word.size() <= most) return std::string(word);
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return std::string(word.substr(0, cut)) + "...";
}

std::string quoted(std::string_view word) { return "\"" + shown(word) + "\""; }

// "/ip route add", ":for", ":log info".
std::string command_text(const MenuPath& menus, std::string_view command, bool colon) {
    std::string text = colon ? ":" : "/";
    for (std::size_t i = 1; i < menus.size(); ++i) (text += tree::name(menus[i])) += ' ';
    return text += command;
}

bool is_name_char(char c) {
    // ASCII only, whatever the locale: every word of a script passes here.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

std::size_t name_length(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && is_name_char(text[n])) ++n;
    return n;
}

// A word fit to be a menu or command name: no value, quote or bracket in it.
// Every word of a path passes here: a table, not a search per byte.
struct PathBytes {
    bool allowed[256] = {};
    constexpr PathBytes() {
        for (int c = 0; c < 256; ++c)
            allowed[c] = std::string_view("=\"[]{}()$").find(static_cast<char>(c)) == std::string_view::npos;
    }
};
constexpr PathBytes path_bytes;

bool is_path_word(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!path_bytes.allowed[static_cast<unsigned char>(c)]) return false;
    return true;
}

enum class Shape { named, bare, value };

// "name=value", a bare name, or a value (quoted, bracketed, an address...).
std::pair<Shape, std::string_view> shape_of(std::string_view text) {
    const std::size_t n = name_length(text);
    if (n > 0 && n < text.size() && text[n] == '=') return {Shape::named, text.substr(0, n)};
    if (n > 0 && n == text.size()) return {Shape::bare, text};
    return {Shape::value, text};
}

int script_command_values(std::string_view name) {
    static const std::pair<std::string_view, int> counts[] = {
        {"for", 1}, {"foreach", 1}, {"local", 2}, {"global", 2}, {"set", 2}, {"if", 1},
        {"while", 1}, {"do", 1}, {"delay", 1}, {"put", 1}, {"return", 1}, {"error", 1},
    };
    for (const auto& [command, count] : counts)
        if (command == name) return count;
    return unlimited;
}

int menu_command_values(Node command) {
    int count = 0;
    for (const char* name : {"numbers", "number", "value-name", "file-name", "message"})
        if (tree::child(command, name)) ++count;
    return count;
}

// Commands besides the two every menu has.
bool has_own_commands(Node menu) {
    const auto [first, last] = tree::children(menu);
    for (Node n = first; n < last; ++n)
        if (tree::kind(n) == NodeKind::command && tree::name(n) != "export" && tree::name(n) != "recursive-print")
            return true;
    return false;
}

bool is_read_only_property(std::string_view name) {
    for (const char* known : {"running", "default", "default-name", "invalid", "inactive", "slave", "dynamic"})
        if (name == known) return true;
    return false;
}

class Checker {
public:
    Checker(Releases checked, std::vector<Problem>& problems) : checked_(checked), problems_(problems) {}

    void script(std::string_view text, int line, Place place) {
        Tokenizer tokens(text, line, problems_);
        Statement s;
        while (tokens.next(s)) statement(s, place);
    }

private:
    // One command being checked: its node, how messages name it, the place
    // its bracketed parts run in, and the releases it exists in.
    // Its text is made only for a message: most commands have none.
    struct Command {
        Node node;
        MenuPath menus;  // where the command is
        std::string_view word;
        bool colon;
        Place context;
        Releases active;
        bool script;

        std::string text() const { return command_text(menus, word, colon); }
    };

    Releases checked_;
    std::vector<Problem>& problems_;
    int depth_ = 0;
    // menu_command_values by command node, found once per check (-1: not yet).
    std::vector<std::int8_t> menu_values_ = std::vector<std::int8_t>(tree_table().node_flags.size(), -1);
    bool too_deep_ = false;

    void report(int line, std::string message, Releases missing) {
        if (missing != checked_) message += " (" + tree::release_label(missing) + ")";
        problems_.push_back({line, std::move(message)});
    }

    // Narrows `active` to the releases that have `node`, reporting the
    // others. The message is made only then: most names are found.
    template <typename Message>
    bool present(Node node, Releases& active, int line, Message message) {
        const Releases missing = active & ~tree::releases(node);
        if (missing) report(line, message(), missing);
        active &= tree::releases(node);
        return active != 0;
    }

    void statement(const Statement& s, Place& place) {
        const std::string_view first = s.tokens.front().text;
        const char c = first.front();
        if (c == '{' || c == '[' || c == '(' || c == '"' || c == '$') {
            for (const Token& t : s.tokens) nested(t, place);
            return;
        }
        command_line(s, place);
    }

    // Walks the path to the command, then checks its words.
    void command_line(const Statement& s, Place& place) {
        const bool colon = s.tokens.front().text.front() == ':';
        const bool absolute = colon || s.tokens.front().text.front() == '/';
        Place walk = absolute ? Place{{tree::root}, checked_} : place;
        std::string_view rest = s.tokens.front().text.substr(absolute ? 1 : 0);
        if (!rest.empty() && !is_path_word(rest)) return unknown_word(s, 0, rest, walk, colon);
        std::size_t i = 0;
        while (true) {
            if (rest.empty()) {
                if (++i == s.tokens.size()) {
                    if (!colon) place = walk;  // a path alone sets the current menu
                    return;
                }
                rest = s.tokens[i].text;
                if (!is_path_word(rest)) return unknown_word(s, i, rest, walk, colon);
            }
            const std::size_t slash = rest.find('/');
            const std::string_view word = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            if (word.empty()) continue;
            if (word == "..") {
                if (walk.menus.size() > 1) walk.menus.pop_back();
                continue;
            }
            const auto node = tree::child(walk.menus.back(), word);
            if (!node || tree::kind(*node) == NodeKind::argument)
                return unknown_word(s, i, word, walk, colon, !rest.empty());
            if (tree::kind(*node) == NodeKind::menu) {
                if (!walk.menus.push_back(*node)) return;
                if (!present(*node, walk.active, s.line, [&] { return "unknown menu " + quoted(path_text(walk.menus)); })) return;
                continue;
            }
            if (!present(*node, walk.active, s.line, [&] { return unknown_command(word, walk, colon); })) return;
            Command command{*node, walk.menus, word, colon, colon ? place : walk, walk.active, walk.menus.size() == 1};
            return arguments(s, i + 1, command);
        }
    }

    std::string unknown_command(std::string_view word, const Place& walk, bool colon) const {
        if (colon && walk.menus.size() == 1) return "unknown command " + quoted(":" + std::string(word));
        return "unknown command " + quoted(word) + " in " + quoted(path_text(walk.menus));
    }

    // A word that is neither a menu nor a command here. It reads as a
    // misspelt menu where menus may follow and a path word comes next, or
    // nothing comes next after an absolute path in a menu of menus ("/ip
    // firwall"); else as a misspelt command.
    void unknown_word(const Statement& s, std::size_t i, std::string_view word, const Place& walk, bool colon,
                      bool more_in_word = false) {
        const Node menu = walk.menus.back();
        const bool last = i + 1 == s.tokens.size() && !more_in_word;
        const bool path_follows = more_in_word || (!last && is_path_word(s.tokens[i + 1].text));
        const bool absolute = s.tokens.front().text.front() == '/';
        if (!colon && tree::has_menus(menu) && is_path_word(word) &&
            (path_follows || (last && absolute && !has_own_commands(menu)))) {
            const std::string path = path_text(walk.menus);
            report(s.line, "unknown menu " + quoted(path + (walk.menus.size() > 1 ? " " : "") + std::string(word)),
                   walk.active);
            return;
        }
        const bool whole = !is_path_word(s.tokens[i].text);  // "gateway=1.1.1.1" shows whole
        report(s.line, unknown_command(whole ? s.tokens[i].text : word, walk, colon), walk.active);
        for (std::size_t k = i; k < s.tokens.size(); ++k) nested(s.tokens[k], walk);
    }

    void arguments(const Statement& s, std::size_t first, Command& command) {
        const bool finds = !command.script && tree::name(command.node) == "find";
        int values = command.script ? script_command_values(tree::name(command.node))
                                    : menu_values(command.node);
        bool conditions = finds;
        bool surplus = false;  // one surplus value is reported, not every word after it
        for (std::size_t k = first; k < s.tokens.size(); ++k) {
            const Token& t = s.tokens[k];
            if (!t.nested.empty()) nested(t, command.context);
            const auto [shape, name] = shape_of(t.text);
            if (shape == Shape::bare && name == "where" && tree::child(command.node, "where")) {
                conditions = true;
            } else if (conditions) {
                condition(s.line, t.text, command);
            } else if (shape == Shape::named) {
                argument(s.line, name, command);
            } else if (shape == Shape::bare && !command.script && is_argument(command.node, name)) {
                argument(s.line, name, command);  // a flag
            } else if (values > 0) {
                if (values != unlimited) --values;
            } else if (shape == Shape::bare && !command.script && std::isalpha(static_cast<unsigned char>(name.front()))) {
                report(s.line, "unknown argument " + quoted(name) + " for " + quoted(command.text()), command.active);
            } else if (!surplus) {
                report(s.line, "unexpected value " + quoted(t.text) + " for " + quoted(command.text()), command.active);
                surplus = true;
            }
        }
    }

    int menu_values(Node command) {
        std::int8_t& known = menu_values_[command];
        if (known < 0) known = static_cast<std::int8_t>(menu_command_values(command));
        return known;
    }

    static bool is_argument(Node command, std::string_view name) {
        const auto node = tree::child(command, name);
        return node && tree::kind(*node) == NodeKind::argument;
    }

    void argument(int line, std::string_view name, const Command& command) {
        if (name.front() == '.') return;  // .id, .proplist: every menu's
        const auto message = [&] { return "unknown argument " + quoted(name) + " for " + quoted(command.text()); };
        const auto node = tree::child(command.node, name);
        if (!node || tree::kind(*node) != NodeKind::argument) return report(line, message(), command.active);
        Releases active = command.active;
        present(*node, active, line, message);
    }

    // "name=x", "!disabled", "comment~x", "and": the property names must exist.
    void condition(int line, std::string_view text, const Command& command) {
        if (!text.empty() && text.front() == '!') text.remove_prefix(1);
        const std::size_t n = name_length(text);
        if (n == 0 || !std::isalpha(static_cast<unsigned char>(text.front()))) return;
        const std::string_view name = text.substr(0, n);
        if (n < text.size() && std::string_view("=~<>!").find(text[n]) == std::string_view::npos) return;
        if (name == "and" || name == "or" || name == "not" || name == "in" || is_read_only_property(name)) return;
        const Releases missing = command.active & ~tree::argument_anywhere(name);
        if (missing) report(line, "unknown property " + quoted(name) + " in " + quoted(command.text()), missing);
    }

    // The bracketed parts of a word.
    void nested(const Token& token, const Place& context) {
        for (const Nested& part : token.nested) {
            if (depth_ >= max_depth) {
                if (!too_deep_) problems_.push_back({part.line, "brackets nested too deep to check"});
                too_deep_ = true;
                return;
            }
            ++depth_;
            if (part.open == '(') expression(part.inner, part.line, context);
            else script(part.inner, part.line, context);
            --depth_;
        }
    }

    void expression(std::string_view text, int line, const Place& context) {
        Tokenizer tokens(text, line, problems_);
        Statement s;
        while (tokens.next(s))
            for (const Token& t : s.tokens) nested(t, context);
    }
};

}  // namespace

std::vector<Problem> check_script(std::string_view script, Releases releases) {
    std::vector<Problem> problems;
    Checker(releases, problems).script(script, 1, Place{{tree::root}, releases});
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems;
}

// Control bytes from the script (ESC, CR, C1 controls) are shown escaped,
// so a message can never drive the terminal or the box that shows it.
std::string problem_line(const Problem& problem) {
    std::string line = std::to_string(problem.line) + ": ";
    const std::string& m = problem.message;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto byte = static_cast<unsigned char>(m[i]);
        const bool c1 = byte == 0xC2 && i + 1 < m.size() && static_cast<unsigned char>(m[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(m[i + 1]) <= 0x9F;
        char escaped[8];
        if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else if (c1) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(m[++i]));
            line += escaped;
        } else {
            line += m[i];
        }
    }
    return line;
}

}  // namespace orvex::checker
