// The networks each mainland carrier announces today, by carrier: the lists
// the routing pages send over a carrier's line. A copy is built into the
// program; the program folder's carriers/ files, when whole and sound, take
// its place, so an update brings newer lists without a new release.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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
// Its date, without reading its lists: what a page shows before any script
// needs them.
std::string built_in_date();

// The lists in use for a program folder: its carriers/ files when every one
// is present and sound, else the built-in copy (never part of one and part
// of the other), with what was wrong in `problems`. Read once per folder.
const CarrierSet& current(const std::string& run_directory);

// Where the lists live in a program folder, and the files of one copy:
// carriers/telecom-ipv4.txt, ..., carriers/date.txt ("2026-02-16").
inline constexpr std::string_view folder_name = "carriers";
inline constexpr std::string_view date_file_name = "date.txt";
std::string list_file_name(Carrier carrier);  // "telecom-ipv4.txt"

// What a list may be before it is taken for damaged: no router wants an
// address list of more networks, and no wider network than a /8 is one
// carrier's.
inline constexpr std::size_t max_list_bytes = std::size_t{4} << 20;
inline constexpr std::size_t max_list_networks = 100000;
inline constexpr int widest_prefix = 8;

// One list file's text read as networks. Every line must be a network in its
// plain form (1.12.14.0/23: no host bits, no leading zeros), public, no wider
// than widest_prefix; blank lines and a trailing CR are let through. On a
// fault: nothing, and `problem` names the file (as `file_label`) and line.
struct ListReading {
    std::optional<CarrierList> list;
    std::string problem;
};
ListReading read_list(Carrier carrier, std::string_view text, const std::string& file_label);

// A date file's text: one real date as YYYY-MM-DD, maybe followed by a line break.
std::optional<std::string> read_date(std::string_view text);

// The reserved or private range the network overlaps, as "10.0.0.0/8", or
// nothing for a public network.
std::optional<std::string> reserved_range(std::uint32_t address, int prefix);

// A folder holding one whole copy (the program folder's carriers/, or a copy
// being imported): all three lists and the date, read afresh each call. The
// set when every file is sound, else nothing and every fault found.
// `date`, when given, stands in for the folder's date file.
struct FolderReading {
    std::optional<CarrierSet> set;
    std::vector<std::string> problems;
};
FolderReading read_folder(const std::string& folder, const std::optional<std::string>& date = std::nullopt);

// What current() gives, read afresh: for tests and for the import, which
// changes the folder under a running program.
CarrierSet read_program_folder(const std::string& run_directory);

}  // namespace orvex::carriers
