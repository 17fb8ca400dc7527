#include "checker/command_tree.h"

#include <algorithm>

namespace orvex::checker::tree {

namespace {

const TreeTable& t() { return tree_table(); }

// Names lie in index order, each ended by '\0': a name runs up to where the
// next one starts, so no lookup has to search for its end.
std::string_view name_in(const TreeTable& table, std::size_t index) {
    const std::size_t begin = table.name_offsets[index];
    const std::size_t end =
        index + 1 < table.name_offsets.size() ? table.name_offsets[index + 1] : table.name_text.size();
    return std::string_view(table.name_text.data() + begin, end - begin - 1);
}

std::string_view name_at(std::size_t index) { return name_in(t(), index); }

}  // namespace

NodeKind kind(Node node) { return static_cast<NodeKind>(t().node_flags[node] & 3); }

Releases releases(Node node) { return static_cast<Releases>(t().node_flags[node] >> 2); }

std::string_view name(Node node) { return name_at(t().node_names[node]); }

std::pair<Node, Node> children(Node node) {
    const Node first = t().node_first_child[node];
    return {first, first + t().node_child_count[node]};
}

bool has_menus(Node node) {
    const auto [first, last] = children(node);
    for (Node n = first; n < last; ++n)
        if (kind(n) == NodeKind::menu) return true;
    return false;
}

namespace {

// Bytewise, as the names are sorted; most names differ in their first byte,
// which is looked at before the rest is compared.
bool name_less(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a.front() != b.front())
        return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front());
    return a < b;
}

}  // namespace

std::optional<Node> child(Node parent, std::string_view wanted) {
    const TreeTable& table = t();
    const Node first = table.node_first_child[parent];
    const Node last = first + table.node_child_count[parent];
    // Children are sorted by name, bytewise.
    Node low = first, high = last;
    while (low < high) {
        const Node mid = low + (high - low) / 2;
        if (name_less(name_in(table, table.node_names[mid]), wanted)) low = mid + 1;
        else high = mid;
    }
    if (low < last && name_in(table, table.node_names[low]) == wanted) return low;
    return std::nullopt;
}

Releases argument_anywhere(std::string_view wanted) {
    const auto& offsets = t().name_offsets;
    std::size_t low = 0, high = offsets.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (name_at(mid) < wanted) low = mid + 1;
        else high = mid;
    }
    if (low < offsets.size() && name_at(low) == wanted) return t().name_argument_in[low];
    return 0;
}

Releases all_releases() { return static_cast<Releases>((1u << t().release_names.size()) - 1); }

std::optional<Releases> release(std::string_view wanted) {
    const auto& names = t().release_names;
    const auto it = std::find(names.begin(), names.end(), wanted);
    if (it == names.end()) return std::nullopt;
    return static_cast<Releases>(1u << (it - names.begin()));
}

Releases newest_release() { return static_cast<Releases>(1u << (t().release_names.size() - 1)); }

std::string release_label(Releases releases) {
    std::string label;
    for (std::size_t i = 0; i < t().release_names.size(); ++i) {
        if (!(releases & (1u << i))) continue;
        if (!label.empty()) label += ", ";
        label += t().release_names[i];
    }
    return label;
}

}  // namespace orvex::checker::tree
