// The RouterOS release family a script is written for. Where two families
// read the same, a generator serves both from one branch.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvex::gen {

enum class Family { v2_9, v3, v6, v7 };

inline constexpr Family all_families[] = {Family::v2_9, Family::v3, Family::v6, Family::v7};

// "2.9.X", "3.X", "6.X", "7.X": the families as the buttons name them.
constexpr std::string_view family_label(Family family) {
    switch (family) {
        case Family::v2_9: return "2.9.X";
        case Family::v3: return "3.X";
        case Family::v6: return "6.X";
        case Family::v7: return "7.X";
    }
    return "";
}

// The 6 and 7 families share most forms that differ from the old ones.
constexpr bool is_current(Family family) { return family == Family::v6 || family == Family::v7; }

// A menu path as the family writes it: the old families put a blank after
// the leading slash ("/ ip route"), the current ones do not ("/ip route").
inline std::string menu_path(Family family, std::string_view path) {
    std::string line = is_current(family) ? "/" : "/ ";
    line += path;
    return line;
}

// A set of families: the ones a generate button writes for, or stands for
// when it only explains why that family needs no script. One button serves
// 2.9.X and 3.X where their texts are the same.
class Families {
public:
    constexpr Families() = default;
    constexpr Families(Family family) : bits_(bit(family)) {}  // NOLINT: one family is a set of one
    constexpr Families(std::initializer_list<Family> families) {
        for (const Family f : families) bits_ |= bit(f);
    }

    constexpr bool contains(Family family) const { return (bits_ & bit(family)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const Families&) const = default;

    // "2.9.X/3.X", as a caption names a button that serves both.
    std::string label() const {
        std::string text;
        for (const Family f : all_families)
            if (contains(f)) text += (text.empty() ? "" : "/") + std::string(family_label(f));
        return text;
    }

private:
    static constexpr unsigned bit(Family family) { return 1u << static_cast<unsigned>(family); }
    unsigned bits_ = 0;
};

// The two old families, for the buttons that write the text both share.
inline constexpr Families old_families{Family::v2_9, Family::v3};

}  // namespace orvex::gen
