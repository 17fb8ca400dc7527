#!/usr/bin/env python3
"""Turns RouterOS command trees (JSON, one per release) into one C++ source.

    make_command_trees.py OUT.cpp TREE.json...

The release of each tree is its file name without .json; trees are given
oldest first. All trees are merged into one: a node carries the set of
releases it exists in, so a script is checked against every release in one
walk. Names are stored once; nodes are flat arrays in breadth-first order, so
the children of a node are contiguous and sorted by name (binary search).
The program never reads the JSON itself.
"""
import json
import os
import sys

KINDS = {"dir": 0, "path": 0, "cmd": 1, "arg": 2}  # menu, command, argument


class Node:
    def __init__(self, name, kind):
        self.name, self.kind, self.releases, self.children = name, kind, 0, {}


def merge(node, tree, release_bit, where):
    for name, child in tree.items():
        if name.startswith("_") or not isinstance(child, dict):
            continue  # _type, _meta, desc: not part of the tree
        kind = KINDS[child["_type"]]
        known = node.children.setdefault(name, Node(name, kind))
        if known.kind != kind:
            sys.exit("%s/%s: a %s in one release, a %s in another" % (where, name, known.kind, kind))
        known.releases |= release_bit
        merge(known, child, release_bit, where + "/" + name)


def breadth_first(root):
    order, i = [root], 0
    while i < len(order):
        order.extend(sorted(order[i].children.values(), key=lambda n: n.name.encode()))
        i += 1
    return order


def array(ctype, name, values):
    rows = [",".join(str(v) for v in values[i:i + 40]) for i in range(0, len(values), 40)]
    return "const %s %s[] = {\n%s};\n" % (ctype, name, ",\n".join(rows))


def main():
    out, files = sys.argv[1], sys.argv[2:]
    releases = [os.path.basename(f)[:-len(".json")] for f in files]
    if not 1 <= len(files) <= 6:
        sys.exit("one to six trees, got %d" % len(files))
    root = Node("", 0)
    for bit, path in enumerate(files):
        with open(path, encoding="utf-8") as f:
            merge(root, json.load(f), 1 << bit, "")
    root.releases = (1 << len(files)) - 1
    nodes = breadth_first(root)

    names = sorted({n.name for n in nodes})
    name_index = {name: i for i, name in enumerate(names)}
    argument_in = [0] * len(names)
    for n in nodes:
        if n.kind == 2:
            argument_in[name_index[n.name]] |= n.releases
    offsets, size = [], 0
    for name in names:
        offsets.append(size)
        size += len(name.encode()) + 1
    firsts, next_first = [], 1
    for n in nodes:
        firsts.append(next_first if n.children else 0)
        next_first += len(n.children)

    code = ["// Generated at build time from data/routeros/*.json by make_command_trees.py.\n"
            "#include \"checker/tree_table.h\"\n\nnamespace orvex::checker {\n\nnamespace {\n\n"]
    code.append("const char name_text[] =\n")
    # One literal per name: an escaped NUL followed by a digit would read as an octal escape.
    line = ""
    for name in names:
        line += '"%s\\0"' % name
        if len(line) > 100:
            code.append("    %s\n" % line)
            line = ""
    code.append("    %s;\n" % line)
    code.append(array("std::uint32_t", "name_offsets", offsets))
    code.append(array("std::uint8_t", "name_argument_in", argument_in))
    code.append(array("std::uint16_t", "node_names", [name_index[n.name] for n in nodes]))
    code.append(array("std::uint8_t", "node_flags", [n.kind | n.releases << 2 for n in nodes]))
    code.append(array("std::uint32_t", "node_first_child", firsts))
    code.append(array("std::uint16_t", "node_child_count", [len(n.children) for n in nodes]))
    code.append("const std::string_view release_names[] = {%s};\n\n" %
                ", ".join('"%s"' % r for r in releases))
    code.append("}  // namespace\n\n")
    code.append("constinit const TreeTable command_tree_table{\n"
                "    std::string_view(name_text, sizeof name_text - 1), name_offsets, name_argument_in,\n"
                "    node_names, node_flags, node_first_child, node_child_count, release_names};\n\n"
                "}  // namespace orvex::checker\n")
    if len(names) > 65535:
        sys.exit("more names than a 16-bit index holds")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(code))


main()
