// Where the system allows it, the heap is kept in huge pages (2 MiB) instead
// of 4 KiB ones. A press that makes a script of megabytes, or a box that
// takes one, touches fresh memory for every few kilobytes it writes; on a
// virtual machine each 4 KiB page fault costs several microseconds, more
// than writing the bytes into it. Only advice to the system: the memory and
// what is in it are the same either way.
#pragma once

#include <cstddef>

namespace orvex::runtime {

// Grows the heap by `reserve` bytes of address space at once and asks for
// huge pages over it; blocks up to `largest_block` then come from the heap
// too instead of mappings of their own. Call once at program start, before
// threads. Does nothing where the C library or the system has no such
// advice, or under a sanitizer, which keeps its own heap. Whether the
// system took the advice.
bool keep_heap_in_huge_pages(std::size_t reserve, std::size_t largest_block);

// What the programs ask for. A run of orvex-cli makes one script of at most
// 64 MiB; the window holds, besides its pages, a box of 100,000 lines, which
// takes about 100 MiB of heap. Blocks up to 32 MiB (the most the C library
// takes from its heap) stay in it.
inline constexpr std::size_t cli_heap_reserve = std::size_t{64} << 20;
inline constexpr std::size_t window_heap_reserve = std::size_t{256} << 20;
inline constexpr std::size_t largest_heap_block = std::size_t{32} << 20;

}  // namespace orvex::runtime
