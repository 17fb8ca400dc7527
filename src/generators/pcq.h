// PCQ rate limits: two PCQ queue types (upload by source, download by
// destination address) on a queue tree fed by a mark on all traffic. The
// dynamic form adds traffic monitors and scripts that switch the tree entries
// on while a line is busy.
#pragma once

#include <array>
#include <string>

namespace orvex::gen {

struct PcqMonitor {
    std::string interface, threshold;  // threshold as typed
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

// Neither dynamic script ends with a line break.
std::string pcq_dynamic_script_v2_9(const PcqDynamicFields& f);
std::string pcq_dynamic_script_v3(const PcqDynamicFields& f);
// Five lines, each ending with CR LF; the same for both releases.
std::string pcq_overall_script(const PcqOverallFields& f);

}  // namespace orvex::gen
