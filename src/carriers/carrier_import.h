// Taking a newer copy of the public carrier data set into a program folder:
// checked as the program reads it, and written so that the folder holds
// either the old copy or the new one whole, whatever happens meanwhile.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "carriers/carrier_lists.h"

namespace orvex::carriers {

// The date of a copy in `source` (its files as data/carriers/ holds them):
// `given` when set, else its date.txt, else the one date (YYYY-MM-DD) its
// README.md names. Nothing, with why in `problem`, when none of them says.
struct DateReading {
    std::optional<std::string> date;
    std::string problem;
};
DateReading copy_date(const std::string& source, const std::optional<std::string>& given);

// Reads the copy in `source` and, when its three lists, date and LICENSE
// are all sound, replaces run_directory's carriers/ folder with them at one
// stroke. On any fault nothing in run_directory changes; `problems` says why.
struct ImportResult {
    std::optional<CarrierSet> set;  // the copy now in the folder
    std::vector<std::string> problems;
};
ImportResult import_copy(const std::string& source, const std::string& run_directory,
                         const std::optional<std::string>& date = std::nullopt);

}  // namespace orvex::carriers
