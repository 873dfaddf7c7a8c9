#!/usr/bin/env bash
# The benchmark suite, side by side in one run: a release build with the benchmarks in
# build-bench/, the in-process and pty figures of fieldmark_bench (Google Benchmark; start-up
# against its floor, answer to response, growth with PLAYERS.DAT, the line per screen), then
# whole visits of the real door under /usr/bin/time for peak memory and CPU time at each size.
# Results go to the terminal and to build-bench/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
out="$build/bench-results"
jobs=$(nproc 2>/dev/null || echo 2)

mkdir -p "$out"
# The build's output is shown only when it fails.
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIELDMARK_BENCH=ON \
  -DFIELDMARK_TESTS=OFF && cmake --build "$build" -j "$jobs"; } >"$out/build.log" 2>&1; then
  cat "$out/build.log"
  exit 1
fi

echo "== machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
"$build/bench/fieldmark_bench" --benchmark_out="$out/fieldmark_bench.json" \
  --benchmark_out_format=json "$@" | tee "$out/fieldmark_bench.txt"

# A whole visit: the title, the last player loaded, H (its first page, then E), Q, the
# goodbye, the bulletins. The door runs under GNU time, on a pty the driver answers on.
menu='\e[17;51f'
echo
echo "== whole visits under /usr/bin/time (peak memory, CPU seconds)"
printf '%10s %14s %10s %10s\n' players peak_rss_kb user_s sys_s | tee "$out/visits.txt"
for players in 1000 10000 100000; do
  dir="$out/visit-$players"
  rm -rf "$dir"
  "$build/bench/fieldmark_layout" "$dir" "$players"
  "$build/bench/fieldmark_pty_drive" -C "$dir" \
    -e ' Press (ENTER) to Continue ' -s '\r' -e "$menu" -s H \
    -e ' or (E) to Exit ' -s E -e "$menu" -s Q -e ' Press (ENTER) to Continue ' -s '\r' \
    -- /usr/bin/time -o "$dir/time.txt" -f '%M %U %S' \
    "$build/fieldmark" -D DOOR32.SYS --pause-percent 5
  read -r rss user sys <"$dir/time.txt"
  printf '%10s %14s %10s %10s\n' "$players" "$rss" "$user" "$sys" | tee -a "$out/visits.txt"
done
