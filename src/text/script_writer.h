// Builds a script's text in one buffer, reserved up front for about its
// size: pieces, values and line breaks are appended in place. A long script
// is then never a vector of lines joined at the end, nor a string per value
// that is already plain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::text {

class ScriptWriter {
public:
    // `expected_bytes` is room taken at once; the text may grow past it.
    explicit ScriptWriter(std::size_t expected_bytes = 0);

    // Bytes as they are.
    ScriptWriter& add(std::string_view bytes) {
        out_.append(bytes);
        return *this;
    }
    ScriptWriter& add(char byte) {
        out_ += byte;
        return *this;
    }
    // A whole number in decimal.
    ScriptWriter& number(std::uint64_t n);
    // A value as a RouterOS script takes it (see script_value in text.h).
    ScriptWriter& value(std::string_view value);
    // The value `first` + `joint` + `second` (a plain byte between them, as
    // the / of ADDRESS/MASK), without making it a string first.
    ScriptWriter& value(std::string_view first, char joint, std::string_view second);
    // A value with the escapes it needs inside quotes the script writes itself.
    ScriptWriter& escaped(std::string_view value);
    // A value inside quotes, with its escapes.
    ScriptWriter& quoted(std::string_view value);
    // CR LF.
    ScriptWriter& end_line();
    // CR LF before a line that is not the first: lines joined, none after the last.
    ScriptWriter& next_line();
    // Whole lines, each ended with CR LF.
    ScriptWriter& lines(const std::vector<std::string>& lines);

    std::size_t size() const { return out_.size(); }
    bool empty() const { return out_.empty(); }
    std::string_view text() const { return out_; }
    // The text, leaving the writer empty.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace orvex::text
