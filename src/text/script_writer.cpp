#include "text/script_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "text/text.h"

namespace orvex::text {

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// Whether a value goes into a script bare (see script_value in text.h).
bool plain(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7F || std::string_view(" ;\"\\$?[]{}").find(ch) != std::string_view::npos;
    });
}

bool needs_escape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\' || byte == '$' || byte == '?';
}

}  // namespace

ScriptWriter::ScriptWriter(std::size_t expected_bytes) {
    out_.reserve(expected_bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A script of megabytes is written once into fresh memory: in 4 KiB pages
    // that is a page fault every 4 KiB, which costs more than the writing.
    // Huge pages where the system offers them; only advice, the bytes are the
    // same either way.
    constexpr std::size_t huge_page = std::size_t{2} << 20;
    if (out_.capacity() >= 2 * huge_page) {
        const auto start = reinterpret_cast<std::uintptr_t>(out_.data());
        const std::uintptr_t first = (start + huge_page - 1) / huge_page * huge_page;
        const std::uintptr_t last = (start + out_.capacity()) / huge_page * huge_page;
        if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
}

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

ScriptWriter& ScriptWriter::number(std::uint64_t n) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

ScriptWriter& ScriptWriter::value(std::string_view value) { return plain(value) ? add(value) : quoted(value); }

ScriptWriter& ScriptWriter::value(std::string_view first, char joint, std::string_view second) {
    // Escapes go byte by byte, so the parts can be escaped one at a time.
    if (plain(first) && plain(second)) return add(first).add(joint).add(second);
    return add('"').escaped(first).add(joint).escaped(second).add('"');
}

ScriptWriter& ScriptWriter::end_line() { return add(crlf); }

ScriptWriter& ScriptWriter::next_line() { return out_.empty() ? *this : end_line(); }

ScriptWriter& ScriptWriter::lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) add(line).end_line();
    return *this;
}

}  // namespace orvex::text
