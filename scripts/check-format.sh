#!/usr/bin/env bash
# Fails when a C or C++ file of the project is not as clang-format (.clang-format) writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
sh scripts/deps.sh clang-format
mapfile -t files < <(git ls-files '*.cc' '*.h' '*.c')
clang-format --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files as clang-format writes them"
