// libFuzzer's door into one entry; ORVEX_FUZZ_ENTRY names it.
#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return orvex::fuzz::ORVEX_FUZZ_ENTRY(data, size);
}
