#!/usr/bin/env bash
# The benchmark suite, side by side in one run, in a release build of its own (build-bench/):
#   1. start-up: the door against its floor, a C program writing the same bytes to a pty,
#      alternated, in a small process of their own (fieldmark_startup);
#   2. whole visits through the real door on a pty at 10,000, 100,000 and 1,000,000 players
#      (installations laid out here, never committed): Enter at the title to the menu, H to its
#      first page, the goodbye's Enter to the exit, and peak memory (fieldmark_visit);
#   3. fieldmark-sysop players show for the last of 100,000 players (fieldmark_run);
#   4. the in-process figures of fieldmark_bench (Google Benchmark): answer to response,
#      growth with PLAYERS.DAT, the line per screen;
# then every target beside its figure, met or not met. Results go to the terminal and to
# build-bench/bench-results/ (figures.txt, summary.txt, fieldmark_bench.txt and .json).
# STARTS (400) and VISITS (5) set how often 1 and 2 repeat; arguments go to fieldmark_bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
out="$build/bench-results"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
starts=${STARTS:-400}
visits=${VISITS:-5}

mkdir -p "$out"
# The build's output is shown only when it fails.
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIELDMARK_BENCH=ON \
  -DFIELDMARK_TESTS=OFF && cmake --build "$build" -j "$jobs"; } >"$out/build.log" 2>&1; then
  cat "$out/build.log"
  exit 1
fi
figures="$out/figures.txt"
: >"$figures"
# The door is timed as a sysop's system holds it: a copy written start to end, as a package
# install writes it. The linker's own output, the same bytes, can start slower by a tenth of
# a millisecond, from how the page cache holds a file just linked.
door="$out/fieldmark"
install -m 0755 "$build/fieldmark" "$door"

echo "== machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== start-up to the title's last byte, the door and the floor alternated, $starts starts each"
"$build/bench/fieldmark_startup" "$door" "$build/bench/fieldmark_floor" "$starts" |
  tee -a "$figures"

for players in 10000 100000 1000000; do
  label=$((players / 1000))k
  [ "$players" = 1000000 ] && label=1m
  dir="$out/visit-$label"
  rm -rf "$dir"
  "$build/bench/fieldmark_layout" "$dir" "$players"
  echo "== a visit at $players players, $visits visits (the median of each step)"
  "$build/bench/fieldmark_visit" "$door" "$dir" "$label" "$visits" | tee -a "$figures"
  if [ "$players" = 100000 ]; then
    echo "== fieldmark-sysop players show, the last of $players players, 20 runs"
    "$build/bench/fieldmark_run" show_100k 20 "$build/fieldmark-sysop" players show \
      "Player $players" --dir "$dir" | tee -a "$figures"
  fi
done
# The 1M installation is 114 MB of players: not kept.
rm -rf "$out/visit-1m"

echo
echo "== in process (Google Benchmark)"
"$build/bench/fieldmark_bench" --benchmark_out="$out/fieldmark_bench.json" \
  --benchmark_out_format=json "$@" | tee "$out/fieldmark_bench.txt"

echo
echo "== targets"
awk '
  $1 == "figure" { f[$2] = $3; unit[$2] = $4 }
  function row(what, target, name, limit,   value, verdict) {
    if (!(name in f)) { printf "%-44s %-26s %12s  %s\n", what, target, "-", "not measured"; return }
    value = f[name]
    verdict = value <= limit ? "met" : "not met"
    printf "%-44s %-26s %9.2f %-2s  %s\n", what, target, value, unit[name], verdict
  }
  function growth(what, name, small,   value, ratio, verdict) {
    if (!(name in f) || !(small in f) || f[small] == 0) {
      printf "%-44s %-26s %12s  %s\n", what, "<= 11 x the 100k figure", "-", "not measured"; return
    }
    ratio = f[name] / f[small]
    verdict = ratio <= 11 ? "met" : "not met"
    printf "%-44s %-26s %9.2f %-2s  %s (%.1f x)\n", what, "<= 11 x the 100k figure", f[name], unit[name], verdict, ratio
  }
  END {
    printf "%-44s %-26s %12s  %s\n", "figure", "target", "measured", ""
    row("start-up against the C floor (medians)", "<= 1.3 x", "startup_ratio_median", 1.3)
    row("start-up against the C floor (means)", "(<= 1.3 x)", "startup_ratio_mean", 1.3)
    row("100k: load player (title Enter to menu)", "<= 10 ms", "load_100k", 10)
    row("100k: H to its first page", "<= 25 ms", "h_100k", 25)
    row("100k: quit (goodbye Enter) to exit", "<= 30 ms", "quit_100k", 30)
    row("100k: peak memory of the visit", "<= 16 MB", "peak_100k", 16)
    growth("1M: load player", "load_1m", "load_100k")
    growth("1M: H to its first page", "h_1m", "h_100k")
    growth("1M: quit to exit", "quit_1m", "quit_100k")
    row("1M: peak memory of the visit", "<= 100 MB", "peak_1m", 100)
    row("100k: fieldmark-sysop players show, time", "<= 10 ms", "show_100k_time", 10)
    row("100k: fieldmark-sysop players show, memory", "<= 8 MB", "show_100k_peak", 8)
  }' "$figures" | tee "$out/summary.txt"
