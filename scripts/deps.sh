#!/bin/sh
# Checks the Debian packages the build and the tests need, and any more named as arguments
# (such as ansilove for `make screenshots`); installs them when run as root, otherwise
# prints the command to run.
PKGS="g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libcli11-dev nlohmann-json3-dev scdoc $*"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null || exit 1
else
  echo "Missing Debian packages. Run:"
  echo "  sudo apt-get install$missing"
  exit 1
fi
