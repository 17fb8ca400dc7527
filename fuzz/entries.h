// One entry per fuzz target: libFuzzer calls it with its inputs, and the
// corpus replay test calls it with every file kept under fuzz/corpus/.
// Each returns 0 and aborts with a message when a check fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvex::fuzz {

// Text conventions: trimming, number reading and writing, splitting, GBK.
int text_conventions(const std::uint8_t* data, std::size_t size);
// A page with arbitrary field values, rows, clicks, answers and presses.
int page_press(const std::uint8_t* data, std::size_t size);
// A RouterOS script through the checker.
int script_check(const std::uint8_t* data, std::size_t size);
// An update list as served: lines, entries, main program, names.
int update_list(const std::uint8_t* data, std::size_t size);
// The appearance settings file as read at start and by the appearance window.
int settings_file(const std::uint8_t* data, std::size_t size);

}  // namespace orvex::fuzz
