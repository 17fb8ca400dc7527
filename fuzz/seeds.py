#!/usr/bin/env python3
"""Writes the starting inputs of the fuzz targets into fuzz/corpus/<target>/.

    fuzz/seeds.py build/bin/orvex-cli

The page_press inputs follow fuzz/page_press.cpp: page, seed, date, then steps
(a control by its place in `orvex-cli controls PAGE`, then what it needs).
"""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
cli = sys.argv[1]


def text(s):
    b = s.encode() if isinstance(s, str) else s
    assert len(b) < 255
    return bytes([len(b)]) + b + b"\x00"


def write(target, name, data):
    d = os.path.join(here, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


# Odd values every field should survive.
odd_values = ["1e999", "-0", "９９９９９９９９９９９９９９９９", "a\r\nb", "\x00x", b"\xff\xfe\xc3",
              "　全角　", "１９２．１６８．０．１", "255.255.255.255/33", ""]

list_columns = {6: 4, 7: 5, 8: 3, 9: 4}

pages = subprocess.run([cli, "pages"], capture_output=True, text=True, check=True).stdout
for page in (int(line.split("\t")[0]) for line in pages.splitlines()):
    rows = subprocess.run([cli, "controls", str(page)], capture_output=True, text=True, check=True).stdout
    controls = [line.split("\t") for line in rows.splitlines()]
    head = bytes([page - 1, 7, 10, 1, 4])  # page, seed, 2010-02-05
    buttons = b""
    fields = b""
    for i, (name, kind, key, default) in enumerate(controls):
        if kind == "button" and not name[2:].isdigit():  # not the four common buttons
            buttons += bytes([i])
        if kind == "edit":
            fields += bytes([i]) + text(odd_values[i % len(odd_values)])
        if kind == "list":
            columns = list_columns[page]
            row = lambda n: bytes([i, 0]) + b"".join(text("10.0.%d.%d" % (n, c)) for c in range(columns))
            buttons = row(1) + row(2) + bytes([i, 1, 1]) + buttons
    write("page_press", "page%02d_buttons" % page, head + buttons)
    write("page_press", "page%02d_odd_fields" % page, head + fields + buttons)

# Found by fuzzing: a batch of sixteen full-width nines hung page 24.
rows = subprocess.run([cli, "controls", "pppoe_accounts"], capture_output=True, text=True, check=True).stdout
names = [line.split("\t")[0] for line in rows.splitlines()]
keys = [line.split("\t")[2] for line in rows.splitlines()]
write("page_press", "page24_huge_batch", bytes([23, 7, 10, 1, 4]) +
      bytes([keys.index("batch_count")]) + text("９９９９９９９９９９９９９９９９") +
      bytes([names.index("按钮_添加PPPOE帐号_自定义脚本生成2x")]))

write("text_conventions", "numbers", b"\x01 -12.50abc")
write("text_conventions", "full_width", "\x00　９９．５　".encode())
write("text_conventions", "huge_number", b"\x02" + b"9" * 400)
write("text_conventions", "crlf_list", b"\x02a\r\n\r\nb\r\n")
write("text_conventions", "bad_utf8", b"\x03,\xff\xfe,\xe4\xb8,\x00,")
write("text_conventions", "gbk", "\x00中文，ＲＯＳ".encode("gbk"))

write("update_list", "list", "UPDATE,0123456789abcdef0123456789abcdef,1024,0\r\n"
      "Orvex,fedcba9876543210fedcba9876543210,2048,1\r\n"
      "skins\\china.she,00000000000000000000000000000000,10,0\r\n".encode("gbk"))
write("update_list", "lf_only", "UPDATE,0123456789abcdef0123456789abcdef,1024,0\n"
      "Orvex,fedcba9876543210fedcba9876543210,2048,1\n\r\n<html>\n".encode("gbk"))
write("update_list", "escapes", b"../x,0,0,1\r\n/etc/passwd,0,0,0\r\nC:\\x,0,0,0\r\na/.,0,0,0\r\nx\x00/..,0,0,0\r\n")

write("settings_file", "look", bytes(48) + "[skin]\r\nskinname=china.she\r\nAero=1\r\ntone=12\r\n".encode("gbk"))
write("settings_file", "other_sections", bytes(range(48)) +
      b"; note\r\n[other]\r\ntone=1\r\n\r\n[SKIN]\r\n  TONE = \"7\"\r\nmenu\r\n[skin]\r\nmenu=3\r\n")
