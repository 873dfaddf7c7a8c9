#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the door's and the sysop tool's sources with the clang
# build's compile commands; any finding fails. Usage: check-tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
sh scripts/deps.sh clang-tidy
build=${1:-build-clang}
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "check-tidy: no $build/compile_commands.json: run make test-clang first" >&2
  exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)
git ls-files 'src/*.cc' 'tools/*.cc' |
  xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "check-tidy: no findings"
