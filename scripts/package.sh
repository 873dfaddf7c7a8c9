#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (or $1) with Debian's own build and hardening
# flags, checks it with lintian (an error or a warning fails), and checks that man finds
# both manual pages in the package and after `cmake --install`, and that groff has nothing
# to say about them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
jobs=${JOBS:-4}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DFIELDMARK_TESTS=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
      >"$build.log" 2>&1 ||
   ! cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1; then
  cat "$build.log"
  exit 1
fi
rm -f "$build"/fieldmark_*.deb
(cd "$build" && cpack -G DEB >"cpack.log" 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/fieldmark_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Section Priority Maintainer Depends

echo "== lintian $(lintian --version | sed 's/^Lintian v//')"
# lintian says so when it runs as root, as CI does; that note is no finding.
status=0
findings=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
grep -v '^running with root privileges is not recommended!$' <<<"$findings" || true
if [ "$status" != 0 ]; then
  echo "lintian found errors or warnings (status $status)"
  exit 1
fi
echo "lintian: no errors, no warnings"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/deb"
cmake --install "$build" --prefix "$tmp/install" >/dev/null

check_pages() {  # a man tree
  for page in fieldmark fieldmark-sysop; do
    found=$(MANPATH="$1" man -w "$page")
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$found" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "groff warns about $found:"; echo "$warnings"; exit 1
    fi
    echo "man $page: $found"
  done
}
echo "== manual pages"
check_pages "$tmp/deb/usr/share/man"
check_pages "$tmp/install/share/man"
"$tmp/deb/usr/games/fieldmark" --version
