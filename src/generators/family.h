// The RouterOS release family a script is written for. Where two families
// read the same, a generator serves both from one branch.
#pragma once

#include <string_view>

namespace orvex::gen {

enum class Family { v2_9, v3, v6, v7 };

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

}  // namespace orvex::gen
