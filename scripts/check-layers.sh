#!/usr/bin/env bash
# Fails when an include points up the folder order or sideways between two folders of one
# layer. Each folder of src/ and tools/ has a layer; a file may include its own folder and
# folders of lower layers only. Entry points (src/main.cc, tests/, bench/, fuzz/) sit on top.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A layer=(
  [base]=1 [line]=2 [dropfile]=3 [door]=4 [screens]=5 [game]=6 [store]=7 [reports]=8
  [install]=9 [visit]=10 [tools]=10 [main]=11
)

fail=0
while IFS= read -r file; do
  case "$file" in
    src/main.cc) from=main ;;
    src/*/*) from=${file#src/}; from=${from%%/*} ;;
    tools/*) from=tools ;;
    *) continue ;;
  esac
  if [[ -z "${layer[$from]:-}" ]]; then
    echo "$file: folder '$from' has no layer in scripts/check-layers.sh" >&2
    fail=1
    continue
  fi
  while IFS=: read -r line target; do
    to=${target%%/*}
    if [[ "$to" == "$target" ]]; then
      continue  # a file of the same folder, included without one
    fi
    if [[ -z "${layer[$to]:-}" ]]; then
      echo "$file:$line: includes $target from '$to', which is no layer" >&2
      fail=1
    elif [[ "$to" != "$from" && ${layer[$to]} -ge ${layer[$from]} ]]; then
      echo "$file:$line: $from (layer ${layer[$from]}) includes $target (layer ${layer[$to]})" >&2
      fail=1
    fi
  done < <(grep -n '^#include "' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
done < <(git ls-files 'src/*.cc' 'src/*.h' 'tools/*.cc' 'tools/*.h')

if [[ $fail -ne 0 ]]; then
  echo "check-layers: includes must point down the order base < line < dropfile < door <" \
       "screens < game < store < reports < install < visit, tools < main" >&2
  exit 1
fi
echo "check-layers: every include points down"
