#include "cli/script_bytes.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace orvex::cli {

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;

}  // namespace

ScriptBytes::ScriptBytes(std::size_t capacity) : capacity_(capacity) {
    // One huge page more than needed, so the bytes can start on a huge page
    // boundary: only whole, aligned huge pages are backed by one.
    mapping_size_ = (capacity + huge_page - 1) / huge_page * huge_page + huge_page;
    mapping_ = ::mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                      -1, 0);
    if (mapping_ == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapping_);
    data_ = reinterpret_cast<char*>((start + huge_page - 1) / huge_page * huge_page);
    // Only advice: where huge pages are off, ordinary pages serve the same.
    // A small script would only pay for clearing a whole huge page.
#ifdef MADV_HUGEPAGE
    if (capacity >= 2 * huge_page) ::madvise(data_, mapping_size_ - huge_page, MADV_HUGEPAGE);
#endif
}

ScriptBytes::~ScriptBytes() { ::munmap(mapping_, mapping_size_); }

}  // namespace orvex::cli
