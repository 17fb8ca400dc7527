// The networks each mainland carrier announces today, by carrier: the lists
// the routing pages send over a carrier's line. A copy is built into the
// program; the program folder's carriers/ files, when whole and sound, take
// its place, so an update brings newer lists without a new release.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::carriers {

enum class Carrier { telecom, unicom, mobile };
inline constexpr std::array<Carrier, 3> all_carriers = {Carrier::telecom, Carrier::unicom, Carrier::mobile};

// "电信", "联通", "移动": as the pages name them.
std::string_view carrier_caption(Carrier carrier);
// "telecom", "unicom", "mobile": file names (telecom-ipv4.txt) and the
// router's address-list names.
std::string_view carrier_key(Carrier carrier);

struct CarrierList {
    Carrier carrier = Carrier::telecom;
    std::vector<std::string> networks;  // IPv4 CIDR, "1.12.14.0/23", in file order
    std::uint64_t addresses = 0;        // addresses the networks cover
};

struct CarrierSet {
    std::string date;  // "2026-02-16", the date of the data set
    std::array<CarrierList, 3> lists;  // in all_carriers order
    bool built_in = true;  // false when read from the program folder
    // Why the folder's copy was refused (empty when it was used or absent),
    // one message a line, in words for the user.
    std::vector<std::string> problems;

    const CarrierList& of(Carrier carrier) const { return lists[static_cast<std::size_t>(carrier)]; }
};

// The copy compiled into the program.
const CarrierSet& built_in();

// The lists in use for a program folder: its carriers/ files when every one
// is present and sound, else the built-in copy (never part of one and part
// of the other), with what was wrong in `problems`. Read once per folder.
const CarrierSet& current(const std::string& run_directory);

}  // namespace orvex::carriers
