#include <iostream>

#include "cli/cli.h"
#include "runtime/huge_heap.h"

int main(int argc, char** argv) {
    // A run makes one script, up to 64 MiB: its rows, lines and text in huge pages.
    orvex::runtime::keep_heap_in_huge_pages(std::size_t{64} << 20, std::size_t{32} << 20);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return orvex::cli::run(args, std::cout, std::cerr);
}
