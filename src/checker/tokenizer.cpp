#include "checker/tokenizer.h"

#include <cctype>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex::checker {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool is_opener(char c) { return c == '[' || c == '{' || c == '('; }
bool is_closer(char c) { return c == ']' || c == '}' || c == ')'; }
char closer_of(char open) { return open == '[' ? ']' : open == '{' ? '}' : ')'; }
bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Bytes that need no look inside a word: everything but blanks, line
// breaks, ";", quotes, brackets, "$" and "\". Runs of them are skipped
// in one go, so most of a script is passed over a byte a step.
struct ByteClasses {
    bool word[256] = {};    // in a word, outside quotes
    bool quoted[256] = {};  // inside quotes
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool special_anywhere = c == '"' || c == '$' || c == '\\' || c == '\n';
            quoted[c] = !special_anywhere;
            word[c] = !special_anywhere && c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v' &&
                      c != ';' && c != '[' && c != '{' && c != '(' && c != ']' && c != '}' && c != ')';
        }
    }
};
constexpr ByteClasses byte_classes;

// Length of a " \" line continuation at `pos` (backslash, line break), or 0.
std::size_t continuation(std::string_view text, std::size_t pos) {
    if (text[pos] != '\\') return 0;
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '\r') ++i;
    return i < text.size() && text[i] == '\n' ? i + 1 - pos : 0;
}

}  // namespace

Tokenizer::Tokenizer(std::string_view text, int first_line, std::vector<Problem>& problems)
    : text_(text), line_(first_line), problems_(problems) {}

void Tokenizer::report(int line, std::string message) { problems_.push_back({line, std::move(message)}); }

bool Tokenizer::next(Statement& statement) {
    statement.tokens.clear();
    while (true) {
        if (!skip_separators()) return false;
        const char c = text_[pos_];
        if (c == '#') {
            skip_comment();
        } else if (is_closer(c)) {
            report(line_, std::string("unmatched \"") + c + "\"");
            ++pos_;
        } else {
            break;
        }
    }
    statement.line = line_;
    while (pos_ < text_.size()) {
        word(statement.tokens.emplace_back());
        // Blanks and continuations between words; a line break or ";" ends the statement.
        while (pos_ < text_.size()) {
            if (is_blank(text_[pos_])) {
                ++pos_;
            } else if (text_[pos_] == '\n' || text_[pos_] == ';') {
                break;
            } else if (const std::size_t n = continuation(text_, pos_)) {
                pos_ += n;
                ++line_;
            } else if (is_closer(text_[pos_])) {
                report(line_, std::string("unmatched \"") + text_[pos_] + "\"");
                ++pos_;
            } else {
                break;
            }
        }
        if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == ';') break;
    }
    return true;
}

bool Tokenizer::skip_separators() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (is_blank(c) || c == ';') {
            ++pos_;
        } else if (c == '\n') {
            ++pos_;
            ++line_;
        } else if (const std::size_t n = continuation(text_, pos_)) {
            pos_ += n;
            ++line_;
        } else {
            return true;
        }
    }
    return false;
}

void Tokenizer::skip_comment() {
    const std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end;
}

// Index of the first byte from `pos` on that `plain` does not pass over.
// Where SSE2 is at hand, 16 bytes at a time are tested for a byte that may
// need a look (a cheap test that lets some plain bytes through as well);
// the table then decides from the first such byte on.
std::size_t Tokenizer::skip(const bool (&plain)[256], std::size_t pos) const {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
#if defined(__SSE2__)
    const bool in_word = &plain == &byte_classes.word;
    while (pos + 16 <= size) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        __m128i may;
        if (in_word) {
            // Up to "$" (blanks, line breaks, quote), "(" ")", ";", and "[\]{|}".
            const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(c, _mm_set1_epi8(0x24)), c);
            const __m128i even = _mm_and_si128(c, _mm_set1_epi8(static_cast<char>(0xFE)));
            const __m128i round = _mm_cmpeq_epi8(even, _mm_set1_epi8(0x28));
            const __m128i semicolon = _mm_cmpeq_epi8(c, _mm_set1_epi8(';'));
            const __m128i folded = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x7B));
            const __m128i square_curly = _mm_cmpeq_epi8(_mm_min_epu8(folded, _mm_set1_epi8(2)), folded);
            may = _mm_or_si128(_mm_or_si128(low, round), _mm_or_si128(semicolon, square_curly));
        } else {
            const __m128i quote_dollar =
                _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('"')), _mm_cmpeq_epi8(c, _mm_set1_epi8('$')));
            const __m128i escape_break =
                _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('\\')), _mm_cmpeq_epi8(c, _mm_set1_epi8('\n')));
            may = _mm_or_si128(quote_dollar, escape_break);
        }
        const int mask = _mm_movemask_epi8(may);
        if (mask == 0) {
            pos += 16;
            continue;
        }
        pos += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        if (!plain[static_cast<unsigned char>(data[pos])]) return pos;
        ++pos;  // a plain byte the cheap test let through
    }
#endif
    while (pos < size && plain[static_cast<unsigned char>(data[pos])]) ++pos;
    return pos;
}

void Tokenizer::word(Token& token) {
    token.line = line_;
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
        pos_ = skip(byte_classes.word, pos_);
        if (pos_ >= text_.size()) break;
        const char c = text_[pos_];
        if (is_blank(c) || c == '\n' || c == ';' || is_closer(c) || continuation(text_, pos_)) break;
        if (c == '"') {
            quoted(token);
        } else if (is_opener(c)) {
            bracketed(&token);
        } else {
            if (c == '$') variable(line_);
            pos_ += c == '\\' ? 2 : 1;  // an escaped character stays in the word
        }
    }
    pos_ = std::min(pos_, text_.size());
    token.text = text_.substr(start, pos_ - start);
}

void Tokenizer::quoted(Token& token) {
    const int start_line = line_;
    ++pos_;
    while (pos_ < text_.size()) {
        pos_ = skip(byte_classes.quoted, pos_);
        if (pos_ >= text_.size()) break;
        const char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            return;
        }
        if (c == '\\') {
            escape(line_);
        } else if (c == '$' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '[' || text_[pos_ + 1] == '(')) {
            ++pos_;
            bracketed(&token);
        } else {
            if (c == '$') variable(line_);
            if (c == '\n') ++line_;
            ++pos_;
        }
    }
    report(start_line, "quote left open");
}

// The escapes of quoted strings: \" \\ \$ \? \_ \a \b \f \n \r \t \v, two
// hex digits for any byte, and a backslash before a line break continues
// the string on the next line.
void Tokenizer::escape(int line) {
    if (pos_ + 1 >= text_.size()) {
        ++pos_;
        return;
    }
    if (const std::size_t n = continuation(text_, pos_)) {
        pos_ += n;
        ++line_;
        return;
    }
    const char c = text_[pos_ + 1];
    if (std::string_view("\"\\$?_abfnrtv").find(c) != std::string_view::npos) {
        pos_ += 2;
    } else if (is_hex(c) && pos_ + 2 < text_.size() && is_hex(text_[pos_ + 2])) {
        pos_ += 3;
    } else {
        report(line, std::string("unknown escape \"\\") + c + "\" in a quoted value");
        pos_ += 2;
    }
}

// Skips a bracketed part from its opener to the matching closer, through
// quotes and inner brackets (without recursion, so deep nesting cannot
// exhaust the stack), and records it in `token` when given.
bool Tokenizer::bracketed(Token* token) {
    const int start_line = line_;
    const char open = text_[pos_];
    const std::size_t begin = ++pos_;
    std::vector<std::pair<char, int>> expected{{closer_of(open), start_line}};  // closer, line opened
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        const char top = expected.back().first;
        if (c == '\\') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++line_;
            pos_ += 2;
            continue;
        }
        if (c == '\n') ++line_;
        if (top == '"') {
            if (c == '"') {
                expected.pop_back();
            } else if (c == '$' && pos_ + 1 < text_.size() && is_opener(text_[pos_ + 1]) && text_[pos_ + 1] != '{') {
                expected.push_back({closer_of(text_[++pos_]), line_});
            }
        } else if (c == '"') {
            expected.push_back({'"', line_});
        } else if (is_opener(c)) {
            expected.push_back({closer_of(c), line_});
        } else if (c == top) {
            expected.pop_back();
            if (expected.empty()) {
                if (token) token->nested.push_back({open, text_.substr(begin, pos_ - begin), start_line});
                ++pos_;
                return true;
            }
        }
        ++pos_;
    }
    pos_ = text_.size();
    const auto& [what, line] = expected.back();
    if (what == '"') report(line, "quote left open");
    else report(start_line, std::string("\"") + open + "\" left open");
    return false;
}

// A variable name with "-" reads as the shorter name followed by text.
void Tokenizer::variable(int line) {
    std::size_t end = pos_ + 1;
    while (end < text_.size() && (is_name_char(text_[end]) || text_[end] == '-')) ++end;
    const std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 >= name.size() ||
        !std::isalpha(static_cast<unsigned char>(name[dash + 1])))
        return;
    report(line, "variable \"$" + std::string(name) + "\" has \"-\" in its name: use letters and digits only");
}

}  // namespace orvex::checker
