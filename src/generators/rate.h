// Rates typed in KByte/s become bit/s in scripts (1 KByte = 8000 bits);
// traffic thresholds have their own scale.
#pragma once

#include <string>
#include <string_view>

#include "generators/family.h"
#include "text/text.h"

namespace orvex::gen {

// The field's leading number times 8000, written "%.13g" ("abc" gives "0").
inline std::string rate_bits(std::string_view kbytes_field) {
    return text::write_number(text::read_number(kbytes_field) * 8000);
}

// Traffic-monitor thresholds in bit/s from a field labelled Mbps. The 2.9.X
// and 3.X scripts keep the scale they have always been written with, 10000
// ("8" gives "80000", a hundredth of 8 Mbps); the 6.X and 7.X ones take
// 1 Mbps as 1000000 bit/s ("8" gives "8000000").
inline std::string monitor_threshold(Family family, std::string_view mbps_field) {
    const double scale = carries_corrections(family) ? 1000000 : 10000;
    return text::write_number(text::read_number(mbps_field) * scale);
}

}  // namespace orvex::gen
