#!/usr/bin/env bash
# UPDATE on large files from a loopback server: how fast it checks 1 GiB of
# listed files (beside md5sum on the same files) and how much memory it
# needs to update a 256 MiB file. A measurement, not a test: it prints.
#
#   bench/update.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
update_bin=$build/bin/UPDATE
site_tool=$build/bin/make-update-site
[ -x "$update_bin" ] && [ -x "$site_tool" ] || { echo "build UPDATE and make-update-site first ($build/bin)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-update-bench.XXXXXX")
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen

mib=256
mkdir -p "$work/release" "$work/program"
echo "making 4 x $mib MiB of listed files and a $mib MiB file to update ..."
for i in 1 2 3 4; do head -c $((mib << 20)) /dev/urandom > "$work/release/part$i.bin"; done
head -c $((mib << 20)) /dev/urandom > "$work/release/big.bin"
printf '#!/bin/sh\ntrue\n' > "$work/release/Orvex" && chmod +x "$work/release/Orvex"
"$site_tool" --new-key "$work/site.key" > /dev/null
export ORVEX_UPDATE_KEY=$work/site.key.pub
"$site_tool" "$work/release" "$work/www/ros" --main Orvex --key "$work/site.key" > /dev/null
# The check list names the 1 GiB that is already up to date.
grep -v '^big.bin,' "$work/www/ros/uplist.txt" > "$work/www/ros/check.txt"
"$site_tool" --sign "$work/www/ros/check.txt" --key "$work/site.key" > /dev/null

for f in part1.bin part2.bin part3.bin part4.bin Orvex; do ln "$work/release/$f" "$work/program/$f"; done
head -c $((mib << 20)) /dev/urandom > "$work/program/big.bin"   # the outdated version
cp "$update_bin" "$work/program/UPDATE"

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" > "$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q 'port [0-9]' "$work/server.log" && break; sleep 0.1; done
port=$(grep -o 'port [0-9]*' "$work/server.log" | head -1 | cut -d' ' -f2)

# Seconds and peak resident KiB of one command (the programs it starts
# detached are not counted).
measure() {
    python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(f"{time.monotonic() - start:.3f} {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss}")
PY
}

parts=("$work/program/part1.bin" "$work/program/part2.bin" "$work/program/part3.bin" "$work/program/part4.bin")
cat "${parts[@]}" > /dev/null   # both read from the page cache
best_md5sum=999 best_check=999 check_rss=0
for _ in 1 2 3; do
    read -r t _ < <(measure md5sum "${parts[@]}")
    best_md5sum=$(python3 -c "print(min($best_md5sum, $t))")
    read -r t rss < <(measure "$work/program/UPDATE" "http://127.0.0.1:$port/ros/check.txt" 1)
    best_check=$(python3 -c "print(min($best_check, $t))")
    check_rss=$rss
done
# Unattended, UPDATE ends as soon as it is done: the run is the hashing.
hashing=$(python3 -c "print(max($best_check, 0.001))")

read -r update_time update_rss < <(measure "$work/program/UPDATE" "http://127.0.0.1:$port/ros/uplist.txt" 1)
cmp -s "$work/release/big.bin" "$work/program/big.bin" && replaced=yes || replaced=NO

python3 - <<PY
gib = 1.0
md5sum, check, hashing = $best_md5sum, $best_check, $hashing
print(f"check of 1 GiB (4 x $mib MiB, page cache, best of 3)")
print(f"  md5sum            {md5sum:7.3f} s   {1024 * gib / md5sum:7.0f} MiB/s")
print(f"  UPDATE            {hashing:7.3f} s   {1024 * gib / hashing:7.0f} MiB/s   (whole run {check:.3f} s)")
print(f"  ratio             {hashing / md5sum:7.2f} x md5sum   (aim: 1.10 or less)")
print(f"  peak memory       {$check_rss / 1024:7.1f} MiB")
print(f"update of a $mib MiB file (download, unpack, verify, replace) after the 1 GiB check")
print(f"  whole run         {$update_time:7.3f} s   replaced: $replaced")
print(f"  peak memory       {$update_rss / 1024:7.1f} MiB   (aim: under 64)")
PY
