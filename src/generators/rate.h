// Rates typed in KByte/s become bit/s in scripts (1 KByte = 8000 bits);
// traffic thresholds have their own scale.
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace orvex::gen {

// The field's leading number times 8000, written "%.13g" ("abc" gives "0").
inline std::string rate_bits(std::string_view kbytes_field) {
    return text::write_number(text::read_number(kbytes_field) * 8000);
}

// Traffic-monitor thresholds: the field's leading number times 10000, the
// scale the PCQ switching scripts have always been written with ("0.5" gives
// "5000"), although the field is labelled Mbps.
inline std::string monitor_threshold(std::string_view field) {
    return text::write_number(text::read_number(field) * 10000);
}

}  // namespace orvex::gen
