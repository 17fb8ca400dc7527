#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while, two at a
# time. The growing corpus lives in the build folder, seeded from
# fuzz/corpus/; findings land in BUILD/fuzz/findings/<target>/.
#
#   fuzz/run.sh [BUILD_DIR [SECONDS [TARGET...]]]   (default: build-fuzz 300, all)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-300}
shift $(( $# > 2 ? 2 : $# ))

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVEX_FUZZ=ON -DORVEX_GUI=OFF -DORVEX_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi

run_one() {
  local t=$1 work=$build/fuzz/corpus/$1 findings=$build/fuzz/findings/$1
  mkdir -p "$work" "$findings"
  local since=$build/fuzz/$t.started
  touch "$since"
  local dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  "$build/fuzz/fuzz_$t" "$work" "fuzz/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
    -timeout=30 -rss_limit_mb=3072 -max_len=1048576 -print_final_stats=1 \
    -artifact_prefix="$findings/" > "$build/fuzz/$t.log" 2>&1 || true
  local execs runs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  runs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  local cov
  cov=$(grep -o 'cov: [0-9]*' "$build/fuzz/$t.log" | tail -1 || true)
  local found
  found=$(find "$findings" -type f -newer "$since" | wc -l)
  printf '%-18s %6s s  %10s execs  %7s exec/s  %-10s new findings: %s\n' "$t" "$seconds" "$execs" "$runs" "$cov" "$found"
}

# Two at a time: one per core.
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  run_one "${targets[i]}" &
  [ $((i + 1)) -lt ${#targets[@]} ] && run_one "${targets[i + 1]}" &
  wait
done
