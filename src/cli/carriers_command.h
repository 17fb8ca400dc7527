// orvex-cli carriers: the carrier lists in use, and taking a newer copy.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace orvex::cli {

// `args`: the words after "carriers". Exit status as run() gives it.
int carriers_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvex::cli
