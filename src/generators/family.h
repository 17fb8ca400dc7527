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

// What a family has. Each is a switch over every family, so a family added
// to the enum is refused by the build wherever it is not yet placed.

// How the family's exports start a menu path: 2.9.X and 3.X put a blank
// after the leading slash ("/ ip route"), 6.X and 7.X do not ("/ip route").
constexpr std::string_view menu_prefix(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return "/ ";
        case Family::v6:
        case Family::v7: return "/";
    }
    return "/";
}

// A menu path, with its words, as the family writes it.
inline std::string menu_path(Family family, std::string_view path) {
    std::string line(menu_prefix(family));
    line += path;
    return line;
}

// 2.9.X and 3.X exports spell every property out, defaults included
// (comment="" disabled=no), quote every name and leave a blank at the end of
// some lines; 6.X and 7.X write what differs from the default, values bare
// where they can be.
constexpr bool spells_out_defaults(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return true;
        case Family::v6:
        case Family::v7: return false;
    }
    return false;
}

// A router of the 6 and 7 families may run RouterOS's default configuration:
// FastTrack, a filter that accepts established connections first and drops
// what reaches the router from outside, masquerade out the WAN list only,
// device-mode on 7.17 and later. So their scripts place their own filter
// rules above the default ones, keep FastTrack off what queues and marks must
// see, open a server's ports, give a client pool its own source NAT, classify
// only new connections and say which switchable features they need.
constexpr bool has_default_configuration(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return false;
        case Family::v6:
        case Family::v7: return true;
    }
    return false;
}

// `:do {...} on-error={...}`: a command that fails inside a loop (an entry
// that is gone or not yet resolved) is passed over instead of ending it.
constexpr bool has_error_handling(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return false;
        case Family::v6:
        case Family::v7: return true;
    }
    return false;
}

// Simple queues name the host as target= and count rates upload/download
// from it; queue trees hang on parent=global. Before, a simple queue took
// dst-address= and interface=, and the trees their interface.
constexpr bool queues_by_target(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return false;
        case Family::v6:
        case Family::v7: return true;
    }
    return false;
}

// Several internet lines: replies leave by the line their connection came in
// on, and each line's table fails over to another line, so a dead line
// takes no connections with it. The 2.9.X scripts give each line one route
// by routing mark and nothing in reserve.
constexpr bool routes_lines_with_failover(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return false;
        case Family::v6:
        case Family::v7: return true;
    }
    return false;
}

// A carrier's networks come from today's carrier lists; 2.9.X and 3.X keep
// the route tables their scripts were always written with.
constexpr bool routes_todays_carrier_networks(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return false;
        case Family::v6:
        case Family::v7: return true;
    }
    return false;
}

// Whether the family's scripts carry the corrections of faults in the first
// published text (a DNS setting under its real name, a route with its
// destination, a rate on the right scale, ...). The 2.9.X and 3.X scripts
// stay as they were always written, so their users paste the text they know;
// the 6 and 7 families were written after the faults were known. For the
// branches no property above explains.
constexpr bool carries_corrections(Family family) {
    switch (family) {
        case Family::v2_9:
        case Family::v3: return false;
        case Family::v6:
        case Family::v7: return true;
    }
    return false;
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
