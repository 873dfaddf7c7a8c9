#!/bin/sh
# Pictures of the door for the documentation (`make screenshots`): plays the scripted visits
# of capture_screens with the real door, keeping each screen's bytes as the caller received
# them, and renders every capture to a PNG with ansilove (at twice the size of an 8x16
# font, so that the pictures read well in a browser) into the output directory.
set -e
build=$1
out=$2
capture=$build/tests/capture_screens
if [ ! -x "$capture" ]; then
  echo "No $capture: build with the tests (FIELDMARK_TESTS=ON)." >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$capture" "$build/fieldmark" "$build/FMQUEST1.DAT" "$work/captures"
mkdir -p "$out"
for ans in "$work"/captures/*.ans; do
  name=$(basename "$ans" .ans)
  case $name in
    bulletin-*) cp "$ans" "$work/render.ans" ;;
    # ansilove draws only the rows a screen uses; a blank at row 23, column 79 (empty on
    # every screen) keeps the whole 80x23 screen in the picture.
    *) { cat "$ans"; printf '\033[0m\033[23;79f '; } > "$work/render.ans" ;;
  esac
  ansilove -q -r -c 80 -o "$out/$name.png" "$work/render.ans"
done
echo "Screenshots rendered into $out/"
