#include "runtime/huge_heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_OWN_HEAP 0
#elif defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
#define ORVEX_OWN_HEAP 1
#else
#define ORVEX_OWN_HEAP 0
#endif

namespace orvex::runtime {

#if ORVEX_OWN_HEAP
namespace {
// Held for the program's life; volatile, as a block never read again would
// otherwise not be allocated at all.
void* volatile heap_lead = nullptr;
}  // namespace
#endif

bool keep_heap_in_huge_pages(std::size_t reserve, std::size_t largest_block) {
#if ORVEX_OWN_HEAP
    constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20;
    // The heap grows by `reserve` at a time and gives back only what is past
    // twice that; blocks up to `largest_block` stay in it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largest_block));
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reserve));
    // A block larger than what the heap has left makes it grow now; the
    // heap's header after it is then all of the new room that is written.
    constexpr std::uintptr_t growing_block = std::uintptr_t{256} << 10;
    void* block = std::malloc(growing_block);
    if (!block) return false;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // Only a heap that grew by the data segment as asked: where that could
    // not grow, the C library maps its memory elsewhere.
    if (end <= begin || end - begin < reserve || end - begin > reserve + 2 * huge_page) return false;
    // Huge pages from the first boundary past that header: a 2 MiB range with
    // a page already written stays in small pages.
    const std::uintptr_t first = (begin + growing_block + 64 + huge_page - 1) / huge_page * huge_page;
    const std::uintptr_t last = end / huge_page * huge_page;
    if (last <= first || ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) != 0) return false;
    // The room before it stays in small pages: this block takes it, untouched
    // but for its header, so what the program allocates next lands in huge
    // pages.
    heap_lead = std::malloc(first - begin);
    return true;
#else
    (void)reserve;
    (void)largest_block;
    return false;
#endif
}

}  // namespace orvex::runtime
