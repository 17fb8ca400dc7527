// RouterOS 7 command trees, built into the program from data/routeros/ at
// build time (make_command_trees.py). All releases share one merged tree:
// each node says in which releases it exists.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvex::checker {

// A set of releases: bit i is release_names[i].
using Releases = std::uint8_t;

enum class NodeKind : std::uint8_t { menu, command, argument };

struct TreeTable {
    std::string_view name_text;                      // every name, each ended by '\0'
    std::span<const std::uint32_t> name_offsets;     // by name index, sorted by name
    std::span<const std::uint8_t> name_argument_in;  // releases where the name is some command's argument
    std::span<const std::uint16_t> node_names;       // node 0 is the root
    std::span<const std::uint8_t> node_flags;        // bits 0-1 NodeKind, from bit 2 the releases
    std::span<const std::uint32_t> node_first_child; // children are contiguous, sorted by name
    std::span<const std::uint16_t> node_child_count;
    std::span<const std::string_view> release_names; // oldest first
};

// Built from constants, so it is whole before any code runs: reading it
// needs no call and no check that it was made.
extern const TreeTable command_tree_table;

inline const TreeTable& tree_table() { return command_tree_table; }

}  // namespace orvex::checker
