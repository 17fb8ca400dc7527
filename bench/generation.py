#!/usr/bin/env python3
"""Generation at scale through orvex-cli: for each page, the 1x and 10x case,
their time (median of repeated runs, output to /dev/null), the output size,
the 10x/1x ratio (linearity, aim <= 11) and the time over `cat` writing a
file of the same size to /dev/null (aim <= 5 at 10x). Then `orvex-cli check`
of each 10x script against both RouterOS 7 trees, beside `cat` of the same
bytes (aim <= 10x over cat, and over 200 MB/s for the largest); then the
largest routing script and its check; then the carrier routing scripts of
pages 6 and 10 and the check of the largest. A measurement, not a test.
Each figure with an aim shows the aim and "met" or "MISSED" beside it (see
aim() below); scripts/bench counts them.

    bench/generation.py [BUILD_DIR]     (default: build-bench)
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
cli = os.path.join(build, "bin", "orvex-cli")
repeats = int(os.environ.get("ORVEX_BENCH_REPEATS", "7"))
work = tempfile.mkdtemp(prefix="orvex-bench-")
# What a press writes beside the program (the account log of page 24) goes
# here, never into the folder the bench was started from.
os.environ["ORVEX_RUN_DIR"] = work


def aim(figure, limit, at_least=False):
    """The aim beside a figure: "aim <= 5  met", "aim >= 200  MISSED"."""
    met = figure >= limit if at_least else figure <= limit
    return "aim %s %g  %s" % (">=" if at_least else "<=", limit, "met" if met else "MISSED")


def median_seconds(command, exits=(0,)):
    # Messages a page shows go to stderr; they are not part of the output.
    # Any other exit status means the run did not do the work being timed.
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        times.append(time.perf_counter() - start)
        if status not in exits:
            sys.exit("%s exited %d" % (" ".join(command), status))
    return statistics.median(times)


def page6(rows):
    # Columns: address, mask, gateway, interface, carrier (none). The rows go
    # in a file, as a list this long would be given: on the command line,
    # starting the program with 10,000 arguments costs more than the script.
    path = os.path.join(work, "rows-%d.txt" % rows)
    with open(path, "w") as f:
        for i in range(rows):
            a, b = divmod(i, 250)
            f.write('["10.%d.%d.2","255.255.255.0","10.%d.%d.1","ether%d",""]\n' % (a // 250, a % 250, a // 250, a % 250, 2 + b % 8))
    return ["run", "multi_line_static_balance", "--rows-file", path, "--press", "按钮_多线固定IP负载均衡_生成2x"]


def page24(accounts):
    return ["run", "pppoe_accounts", "--seed", "1", "--set", "export_log=0", "--set", "batch_count=%d" % accounts,
            "--press", "按钮_添加PPPOE帐号_自定义脚本生成2x"]


def page19(addresses):
    path = os.path.join(work, "addresses-%d.txt" % addresses)
    with open(path, "w", newline="") as f:
        f.write("\r\n".join("10.%d.%d.%d/32" % (i >> 16 & 255, i >> 8 & 255, i & 255) for i in range(addresses)))
    return ["run", "port_ip_blocking", "--set-file", "batch_addresses=" + path, "--press", "按钮_另类封ip_生成"]


cases = [
    ("page 6 line list", "rows", page6, 1000),
    ("page 24 account batch", "accounts", page24, 10000),
    # The address box holds at most 1 MiB of text: 60,000 lines of "10.x.y.z/32" fit.
    ("page 19 address batch", "addresses", page19, 6000),
]

print("generation through orvex-cli (median of %d runs; aims: 10x/1x <= 11, over cat <= 5 at 10x)" % repeats)
print("  %-22s %9s %9s %11s %9s %9s %9s" % ("case", "count", "time s", "output B", "cat s", "over cat", "10x/1x"))
checks = []
for title, unit, make, base in cases:
    first = None
    for count in (base, base * 10):
        command = [cli] + make(count)
        output = os.path.join(work, "output-%s-%d.txt" % (unit, count))
        with open(output, "wb") as f:
            subprocess.run(command, stdout=f, check=True)
        size = os.path.getsize(output)
        spent = median_seconds(command)
        cat = median_seconds(["cat", output])
        linear = "" if first is None else "%.2f" % (spent / first)
        aims = "" if first is None else "   over cat %s; 10x/1x %s" % (aim(spent / cat, 5), aim(spent / first, 11))
        first = first or spent
        print("  %-22s %9d %9.4f %11d %9.4f %9.2f %9s%s" % (title, count, spent, size, cat, spent / cat, linear, aims))
    checks.append((title, count, output, size, cat))


def check_seconds(script):
    # check exits 1 when it finds problems (the 2.9 scripts have some): time it all the same.
    return median_seconds([cli, "check", script], exits=(0, 1))


print("orvex-cli check of the 10x scripts against both trees (median of %d runs)" % repeats)
print("  %-22s %9s %11s %9s %9s %9s %9s" % ("case", "count", "script B", "check s", "cat s", "over cat", "MB/s"))
largest = max(size for _, _, _, size, _ in checks)
for title, count, output, size, cat in checks:
    spent = check_seconds(output)
    rate = size / spent / 1e6
    aims = "   over cat " + aim(spent / cat, 10)
    if size == largest:
        aims += "; MB/s " + aim(rate, 200, at_least=True)
    print("  %-22s %9d %11d %9.4f %9.4f %9.2f %9.0f%s" % (title, count, size, spent, cat, spent / cat, rate, aims))


# The largest routing script: page 10's route table with Netcom primary, 7.X.
ROUTING_PAGE = ["run", "dual_line", "--set", "单选框_网通=1", "--press", "按钮_电信网通双线_路由表7x"]


def routing_check_timing(script, cat):
    """orvex-cli check of the routing script beside cat of the same bytes."""
    spent = check_seconds(script)
    print("  %-22s %9s %9.4f %11d %9.4f %9.2f" % ("check of it", "", spent, os.path.getsize(script), cat, spent / cat))


def largest_routing_script():
    print()
    print("largest routing script (page 10, Netcom primary, 7.X; median of %d runs)" % repeats)
    print("  %-22s %9s %9s %11s %9s %9s" % ("case", "", "time s", "output B", "cat s", "over cat"))
    command = [cli] + ROUTING_PAGE
    script = os.path.join(work, "routes-7x.rsc")
    with open(script, "wb") as f:
        subprocess.run(command, stdout=f, stderr=subprocess.DEVNULL, check=True)
    spent = median_seconds(command)
    cat = median_seconds(["cat", script])
    print("  %-22s %9s %9.4f %11d %9.4f %9.2f" % ("generation", "", spent, os.path.getsize(script), cat, spent / cat))
    routing_check_timing(script, cat)


largest_routing_script()


# Carrier routing: scripts that carry the carriers' address lists (about
# 9,200 entries for three carriers). Pages without carrier fields yet, or
# whose script holds no lists, are skipped with the reason, not failed.
CARRIER_CASES = [
    ("page 6, 3 carriers 7.X", ["run", "multi_line_static_balance",
        "--row", '["10.0.1.2","255.255.255.0","10.0.1.1","ether2","电信"]',
        "--row", '["10.0.2.2","255.255.255.0","10.0.2.1","ether3","联通"]',
        "--row", '["10.0.3.2","255.255.255.0","10.0.3.1","ether4","移动"]',
        "--press", "按钮_多线固定IP负载均衡_生成7x"]),
    # Page 10 puts the secondary carrier's list in its route table, not in its install script.
    ("page 10, route table 7.X", ["run", "dual_line", "--press", "按钮_电信网通双线_路由表7x"]),
]


def address_list_entries(script):
    # "add list=telecom address=1.12.14.0/23", in a menu block or with the full path.
    name, address = re.compile(rb"(?:^|\s)list=\S"), re.compile(rb"(?:^|\s)address=\d")
    with open(script, "rb") as f:
        return sum(1 for line in f if name.search(line) and address.search(line))


def carrier_routing_scripts():
    print()
    print("carrier routing scripts through orvex-cli (median of %d runs; aim: over cat <= 5)" % repeats)
    print("  %-24s %9s %9s %11s %9s %9s" % ("case", "entries", "time s", "output B", "cat s", "over cat"))
    largest = None
    for title, args in CARRIER_CASES:
        command = [cli] + args
        script = os.path.join(work, "carriers-%d.rsc" % len(title))
        with open(script, "wb") as f:
            run = subprocess.run(command, stdout=f, stderr=subprocess.PIPE)
        entries = address_list_entries(script)
        if run.returncode != 0 or entries == 0:
            why = run.stderr.decode("utf-8", "replace").strip().splitlines()
            print("  %-24s skipped: %s" % (title, why[0] if why and run.returncode != 0 else "no carrier address lists in its script yet"))
            continue
        spent = median_seconds(command)
        cat = median_seconds(["cat", script])
        size = os.path.getsize(script)
        print("  %-24s %9d %9.4f %11d %9.4f %9.2f   %s" % (title, entries, spent, size, cat, spent / cat, aim(spent / cat, 5)))
        if largest is None or size > largest[1]:
            largest = (script, size, cat)
    if largest:
        script, size, cat = largest
        spent = check_seconds(script)
        print("  %-24s %9s %9.4f %11d %9.4f %9.2f   %s" % ("check of the largest", "", spent, size, cat, spent / cat,
                                                         aim(spent / cat, 5)))


carrier_routing_scripts()
shutil.rmtree(work)
