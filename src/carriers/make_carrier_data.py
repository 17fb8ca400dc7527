#!/usr/bin/env python3
"""Turns data/carriers/ into a source holding the built-in copy of the lists.

usage: make_carrier_data.py OUT.cpp DATA_DIR

The files go in as they are and are read at run time by the same reader as
the program folder's copy; a line that is no network stops the build here,
since it would otherwise only be found when the program starts.
"""
import re
import sys

LISTS = ("telecom", "unicom", "mobile")
NETWORK = re.compile(r"^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})/(\d{1,2})$")


def read_list(path):
    with open(path, encoding="ascii") as f:
        text = f.read()
    count = 0
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line:
            continue
        m = NETWORK.match(line)
        if not m or any(int(p) > 255 for p in m.groups()[:4]) or int(m.group(5)) > 32:
            sys.exit(f"{path}:{number}: not a network (address/prefix): {line}")
        count += 1
    if count == 0:
        sys.exit(f"{path}: no networks")
    return text


def literal(text):
    # One raw string; the delimiter never occurs in addresses or a date.
    return 'R"orvex(' + text + ')orvex"'


def main():
    out, data = sys.argv[1], sys.argv[2]
    with open(f"{data}/date.txt", encoding="ascii") as f:
        date = f.read()
    if not re.match(r"^\d{4}-\d{2}-\d{2}\n?$", date):
        sys.exit(f"{data}/date.txt: not a date YYYY-MM-DD")
    parts = [
        "// Generated at build time from data/carriers/.",
        "#include <string_view>",
        "",
        "namespace orvex::carriers::built_in_text {",
        "",
        f"extern const std::string_view date = {literal(date)};",
    ]
    for name in LISTS:
        parts.append(f"extern const std::string_view {name} = {literal(read_list(f'{data}/{name}-ipv4.txt'))};")
    parts += ["", "}  // namespace orvex::carriers::built_in_text", ""]
    with open(out, "w", encoding="ascii") as f:
        f.write("\n".join(parts))


main()
