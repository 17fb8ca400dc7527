#include <iostream>

#include "cli/cli.h"
#include "runtime/huge_heap.h"

int main(int argc, char** argv) {
    orvex::runtime::keep_heap_in_huge_pages(orvex::runtime::cli_heap_reserve, orvex::runtime::largest_heap_block);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return orvex::cli::run(args, std::cout, std::cerr);
}
