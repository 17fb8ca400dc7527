#include "checker/six_check.h"

#include <algorithm>
#include <string>

namespace orvex::checker {

namespace {

constexpr int max_depth = 64;

// Menus the 7 family added, as path words.
constexpr std::string_view seven_only_menus[] = {"routing table", "routing rule", "interface wireguard"};

bool is_path_word(std::string_view text) {
    return !text.empty() && text.find_first_of("=\"[]{}()$") == std::string_view::npos;
}

// "/ip/route" and "/ip route" alike: the words, one blank between them.
void add_path(std::string& path, std::string_view text) {
    for (char c : text) {
        if (c == '/') c = ' ';
        if (c == ' ' && (path.empty() || path.back() == ' ')) continue;
        path += c;
    }
    if (!path.empty() && path.back() != ' ') path += ' ';
}

class SixCheck {
public:
    explicit SixCheck(std::vector<Problem>& problems) : problems_(problems) {}

    void script(std::string_view text, int line, std::string menu) {
        Tokenizer tokens(text, line, problems_);
        Statement s;
        while (tokens.next(s)) statement(s, menu);
    }

private:
    std::vector<Problem>& problems_;
    int depth_ = 0;
    bool too_deep_ = false;

    void seven_only(int line, std::string_view form) {
        problems_.push_back({line, "\"" + std::string(form) + "\" is RouterOS 7 only"});
    }

    void statement(const Statement& s, std::string& menu) {
        const std::string_view first = s.tokens.front().text;
        const bool absolute = first.front() == '/';
        std::string path = absolute ? std::string() : menu;
        std::size_t words = 0;
        if (first.front() != ':') {
            while (words < s.tokens.size() && is_path_word(s.tokens[words].text))
                add_path(path, s.tokens[words++].text);
            if (absolute && words == s.tokens.size()) menu = path;  // a path alone sets the menu
            // A 7-only menu is reported where it is named, not at each command run in it.
            for (const std::string_view form : seven_only_menus)
                if (path.starts_with(std::string(form) + " ") && (absolute || !menu.starts_with(std::string(form) + " "))) {
                    seven_only(s.line, "/" + std::string(form));
                    break;
                }
        }
        for (const Token& t : s.tokens) {
            if (t.text.starts_with("routing-table=")) seven_only(t.line, "routing-table=");
            if (t.text.find("@main") != std::string_view::npos) seven_only(t.line, "@main");
            for (const Nested& part : t.nested) nested(part, path);
        }
    }

    void nested(const Nested& part, const std::string& menu) {
        if (depth_ >= max_depth) {
            if (!too_deep_) problems_.push_back({part.line, "brackets nested too deep to check"});
            too_deep_ = true;
            return;
        }
        ++depth_;
        script(part.inner, part.line, menu);
        --depth_;
    }
};

}  // namespace

std::vector<Problem> check_for_6(std::string_view script) {
    std::vector<Problem> problems;
    SixCheck(problems).script(script, 1, std::string());
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems;
}

}  // namespace orvex::checker
