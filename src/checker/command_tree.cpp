#include "checker/command_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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

std::string_view name(Node node) { return name_at(t().node_names[node]); }

bool has_menus(Node node) {
    const auto [first, last] = children(node);
    for (Node n = first; n < last; ++n)
        if (kind(n) == NodeKind::menu) return true;
    return false;
}

namespace {

constexpr std::uint16_t no_name = 0xFFFF;

// Every name of the trees by its text, so that a word of a script is turned
// into a name index once, with one comparison, and the children of a node
// are then searched by index (their order by name is their order by index).
// Built on first use from the table; open addressing, at most half full.
class NameIndex {
public:
    NameIndex() {
        const std::size_t count = t().name_offsets.size();
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, no_name);
        mask_ = size - 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t slot = hash(name_at(i)) & mask_;
            while (slots_[slot] != no_name) slot = (slot + 1) & mask_;
            slots_[slot] = static_cast<std::uint16_t>(i);
        }
    }

    // The index of `wanted`, or no_name for a word that names nothing.
    std::uint16_t find(std::string_view wanted) const {
        const TreeTable& table = t();
        for (std::size_t slot = hash(wanted) & mask_;; slot = (slot + 1) & mask_) {
            const std::uint16_t index = slots_[slot];
            if (index == no_name || name_in(table, index) == wanted) return index;
        }
    }

private:
    std::vector<std::uint16_t> slots_;
    std::size_t mask_ = 0;

    // From the length and the first and last four bytes, read whole: every
    // word of a script is hashed, and names that share all of these are few.
    static std::uint32_t hash(std::string_view text) {
        const std::size_t n = text.size();
        std::uint32_t head = 0, tail = 0;
        if (n >= 4) {
            std::memcpy(&head, text.data(), 4);
            std::memcpy(&tail, text.data() + n - 4, 4);
        } else {
            for (const char c : text) head = head << 8 | static_cast<unsigned char>(c);
        }
        const std::uint64_t mixed = (std::uint64_t{head} << 32 | tail) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(n * 0x85EBCA6Bu);
    }
};

// Made when the program starts (the table it reads is constant): a lookup
// then needs no check that it was made.
const NameIndex names_by_text;

const NameIndex& name_index() { return names_by_text; }

}  // namespace

std::optional<Node> child(Node parent, std::string_view wanted) {
    const std::uint16_t index = name_index().find(wanted);
    if (index == no_name) return std::nullopt;
    const TreeTable& table = t();
    const Node first = table.node_first_child[parent];
    std::size_t count = table.node_child_count[parent];
    if (count == 0) return std::nullopt;
    // Children are sorted by name, that is by name index. Halving without
    // a branch on the comparison: the outcome of each step is a coin toss.
    const std::uint16_t* base = table.node_names.data() + first;
    while (count > 1) {
        const std::size_t half = count / 2;
        base = base[half - 1] < index ? base + half : base;
        count -= half;
    }
    if (*base != index) return std::nullopt;
    return static_cast<Node>(base - table.node_names.data());
}

Releases argument_anywhere(std::string_view wanted) {
    const std::uint16_t index = name_index().find(wanted);
    return index == no_name ? Releases{0} : t().name_argument_in[index];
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
