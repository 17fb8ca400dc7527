// Rates typed in KByte/s become bit/s in scripts (1 KByte = 8000 bits).
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace orvex::gen {

// The field's leading number times 8000, written "%.13g" ("abc" gives "0").
inline std::string rate_bits(std::string_view kbytes_field) {
    return text::write_number(text::read_number(kbytes_field) * 8000);
}

}  // namespace orvex::gen
