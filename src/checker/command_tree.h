// Lookups in the built-in RouterOS 7 command trees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <utility>

#include "checker/tree_table.h"

namespace orvex::checker::tree {

using Node = std::uint32_t;
inline constexpr Node root = 0;

// Inline: the check asks these for nearly every word of a script.
inline NodeKind kind(Node node) { return static_cast<NodeKind>(tree_table().node_flags[node] & 3); }
// The releases the node exists in.
inline Releases releases(Node node) { return static_cast<Releases>(tree_table().node_flags[node] >> 2); }
std::string_view name(Node node);
// The child with that name, in whichever releases it exists.
std::optional<Node> child(Node parent, std::string_view name);
// The children of a node, as the half-open range [first, last).
inline std::pair<Node, Node> children(Node node) {
    const Node first = tree_table().node_first_child[node];
    return {first, first + tree_table().node_child_count[node]};
}
bool has_menus(Node node);  // a child menu in some release
// The releases in which some command, anywhere, takes an argument of that name.
Releases argument_anywhere(std::string_view name);

Releases all_releases();
std::optional<Releases> release(std::string_view name);  // "7.24" -> its bit
Releases newest_release();
// "7.20.8", or "7.20.8, 7.24" for several.
std::string release_label(Releases releases);

}  // namespace orvex::checker::tree
