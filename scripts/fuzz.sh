#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer under AddressSanitizer and UBSan) and
# runs them all at once, each for SECONDS (default 60), from its seed corpus in fuzz/corpus/
# and what earlier runs found in the build's corpus. Prints the runs per target and fails when
# a target crashed or broke an invariant; the input that did it is kept under
# BUILD/artifacts/TARGET/ and replays with `BUILD/TARGET_fuzz FILE`.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

mkdir -p "$build"
# The build's output is shown only when it fails.
if ! { cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build "$build" -j "$jobs"; } >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  exit 1
fi

# The drop-file samples of the research notes, where a checkout has them beside it, are read
# as extra seeds; they are never copied into the project.
extra_dropfile=()
for shared in "$root/../shared" "$root/../../shared"; do
  if [ -d "$shared/notes/dropfile-samples" ]; then
    extra_dropfile=("$shared/notes/dropfile-samples")
    break
  fi
done

targets=()
for src in "$root"/fuzz/*_fuzz.cc; do
  name=$(basename "$src" .cc)
  targets+=("${name%_fuzz}")
done

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  extra=()
  [ "$t" = dropfile ] && extra=("${extra_dropfile[@]}")
  # The first directory receives what the run finds; the seeds are only read.
  "$build/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$build/artifacts/$t/" \
    "$build/corpus/$t" "$root/fuzz/corpus/$t" "${extra[@]}" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
passed=0
summary="$build/fuzz-summary.txt"
printf '%-12s %12s %8s %8s  %s\n' target runs seconds corpus result | tee "$summary"
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$build/$t.log" | tail -1 || true)
  runs=$(echo "$done_line" | awk '{print $2}')
  secs=$(echo "$done_line" | awk '{print $5}')
  corpus=$(find "$build/corpus/$t" -type f | wc -l)
  result=ok
  if [ "$status" -ne 0 ]; then
    result="FAILED (exit $status, see $build/$t.log)"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
  printf '%-12s %12s %8s %8s  %s\n' "$t" "${runs:--}" "${secs:--}" "$corpus" "$result" \
    | tee -a "$summary"
done

if [ "$failed" -ne 0 ]; then
  for t in "${targets[@]}"; do
    if grep -qE 'ERROR: |invariant broken|runtime error' "$build/$t.log"; then
      echo "---- $t"
      grep -E -A25 'invariant broken|runtime error|ERROR: ' "$build/$t.log" | head -60
      ls "$build/artifacts/$t"
    fi
  done
fi
echo "each target ran for ${seconds} s under ASan and UBSan"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
