#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/huge_heap.h"

namespace {

// What /proc/self/smaps says of the mapping that holds `address`: its
// first line and its VmFlags line.
struct Mapping {
    std::string head, flags;
};

Mapping mapping_of(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    Mapping found;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos) {
            inside = from <= at && at < to;
            if (inside) found.head = line;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            found.flags = line;
        }
    }
    return found;
}

enum Outcome { held = 0, not_taken = 77, not_in_heap = 1, not_advised = 2, lost_bytes = 3 };

// In a child process, as at a program's start: the parent's heap and its
// other tests stay as they are.
int run_in_child(std::size_t reserve) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!orvex::runtime::keep_heap_in_huge_pages(reserve, orvex::runtime::largest_heap_block)) ::_exit(not_taken);
        // A block of megabytes, which would otherwise be a mapping of its own.
        const std::size_t size = std::size_t{8} << 20;
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        const Mapping m = mapping_of(block);
        if (m.head.find("[heap]") == std::string::npos) ::_exit(not_in_heap);
        if (m.flags.find(" hg") == std::string::npos) ::_exit(not_advised);
        for (std::size_t i = 0; i < size; i += 4096) block[i] = static_cast<unsigned char>(i >> 12);
        for (std::size_t i = 0; i < size; i += 4096)
            if (block[i] != static_cast<unsigned char>(i >> 12)) ::_exit(lost_bytes);
        std::free(block);
        ::_exit(held);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where the advice must be taken: glibc on a Linux whose kernel has
// transparent huge pages, outside the sanitizers, which keep their own heap.
bool system_takes_advice() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
    return false;
#else
    return std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good();
#endif
}

}  // namespace

TEST(HugeHeap, LargeBlocksComeFromAnAdvisedHeap) {
    for (const std::size_t reserve : {orvex::runtime::cli_heap_reserve, orvex::runtime::window_heap_reserve}) {
        const int outcome = run_in_child(reserve);
        if (outcome == not_taken && !system_takes_advice())
            GTEST_SKIP() << "this system or build takes no huge-page advice for the heap";
        EXPECT_EQ(outcome, held) << "reserve " << reserve << ": 77 = advice not taken, 1 = block outside the heap, "
                                    "2 = heap not advised, 3 = bytes changed, -1 = child died";
    }
}
