// A small INI reader/writer: sections and keys match without letter case,
// and a write keeps every other line of the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::appearance {

class IniText {
public:
    explicit IniText(std::string_view text = {});

    // The value of the first matching key, trimmed of blanks, with one pair
    // of surrounding quotes removed; nothing when the key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the key's line, or adds it at the end of its section, adding
    // the section at the end of the text when there is none.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Lines joined with CR LF, one after the last.
    std::string text() const;

private:
    std::vector<std::string> lines_;

    // Index of the section's header line, or npos.
    std::size_t find_section(std::string_view section) const;
    // One past the section's last line.
    std::size_t section_end(std::size_t header) const;
    std::optional<std::size_t> find_key(std::size_t header, std::string_view key) const;
};

}  // namespace orvex::appearance
