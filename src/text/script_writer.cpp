#include "text/script_writer.h"

#include <algorithm>

#include "text/text.h"

namespace orvex::text {

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

bool needs_escape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\' || byte == '$' || byte == '?';
}

}  // namespace

ScriptWriter& ScriptWriter::escaped(std::string_view value) {
    // Runs of bytes that need nothing go in whole.
    std::size_t from = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (!needs_escape(byte)) continue;
        out_.append(value.substr(from, i - from));
        from = i + 1;
        out_ += '\\';
        switch (byte) {
            case '\r': out_ += 'r'; break;
            case '\n': out_ += 'n'; break;
            case '\t': out_ += 't'; break;
            case '"': case '\\': case '$': case '?': out_ += static_cast<char>(byte); break;
            default:
                out_ += hex_digits[byte >> 4];
                out_ += hex_digits[byte & 0xF];
        }
    }
    out_.append(value.substr(from));
    return *this;
}

ScriptWriter& ScriptWriter::quoted(std::string_view value) {
    out_ += '"';
    escaped(value);
    out_ += '"';
    return *this;
}

ScriptWriter& ScriptWriter::value(std::string_view value) {
    const bool plain = std::none_of(value.begin(), value.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7F || std::string_view(" ;\"\\$?[]{}").find(ch) != std::string_view::npos;
    });
    return plain ? add(value) : quoted(value);
}

ScriptWriter& ScriptWriter::end_line() { return add(crlf); }

ScriptWriter& ScriptWriter::next_line() { return out_.empty() ? *this : end_line(); }

}  // namespace orvex::text
