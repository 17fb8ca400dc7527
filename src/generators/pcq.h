// PCQ rate limits: two PCQ queue types (upload by source, download by
// destination address) on queue trees fed by packet marks. The dynamic form
// adds traffic monitors and scripts that switch the tree entries on while a
// line is busy.
#pragma once

#include <array>
#include <string>

#include "generators/family.h"

namespace orvex::gen {

struct PcqMonitor {
    std::string interface, threshold;  // threshold in Mbps, as typed
};

struct PcqDynamicFields {
    std::string pcq_up, pcq_down;  // KByte/s per host
    std::string pcq_interface;
    // Download on, download off, upload on, upload off.
    std::array<PcqMonitor, 4> monitors;
};

struct PcqOverallFields {
    std::string pcq_total_up, pcq_total_down, pcq_total_interface;
};

// No line break after the last line.
std::string pcq_dynamic_script(Family family, const PcqDynamicFields& f);
// Every line ends with CR LF; the 2.9.X and 3.X families share one text.
std::string pcq_overall_script(Family family, const PcqOverallFields& f);

}  // namespace orvex::gen
