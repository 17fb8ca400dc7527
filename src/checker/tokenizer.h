// Splits a RouterOS script into statements and their words, as the router's
// parser does: a statement ends at a line break or ";"; " \" at the end of a
// line continues the statement on the next line; "#" at the start of a
// statement comments out the rest of the line. A word runs up to a blank and
// may hold quoted strings and bracketed parts, which may span lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::checker {

struct Problem {
    int line = 0;  // physical line, from 1
    std::string message;

    bool operator==(const Problem&) const = default;
};

// A bracketed part inside a word: "[...]" a command substitution (also "$[...]"
// inside quotes), "{...}" a block of statements, "(...)" an expression.
struct Nested {
    char open = '[';
    std::string_view inner;  // between the brackets
    int line = 0;            // line the inner text starts on
};

struct Token {
    std::string_view text;  // as written: quotes, brackets and escapes included
    int line = 0;
    std::vector<Nested> nested;  // in order, outermost brackets only
};

struct Statement {
    int line = 0;  // line of its first word
    std::vector<Token> tokens;
};

class Tokenizer {
public:
    // `first_line` is the line `text` starts on; problems of the text's own
    // syntax (open quotes and brackets, unknown escapes) go to `problems`.
    Tokenizer(std::string_view text, int first_line, std::vector<Problem>& problems);

    // The next statement with at least one word; false at the end of the text.
    bool next(Statement& statement);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_;
    std::vector<Problem>& problems_;

    bool skip_separators();  // false at the end
    void skip_comment();
    void word(Token& token);
    std::size_t skip(const bool (&plain)[256], std::size_t pos) const;
    void quoted(Token& token);
    bool bracketed(Token* token);
    void escape(int line);
    void variable(int line);
    void report(int line, std::string message);
};

}  // namespace orvex::checker
