#!/usr/bin/env bash
# Nodes on two hosts, for real: a GlusterFS server on loopback with two volumes, each mounted
# twice with the FUSE client (each mount stands for one host), then
#   - the same through two sshfs mounts of one folder, where sshfs is at hand (NOT safe);
#   - `fieldmark-sysop doctor` on a data folder in the volume (it must name FUSE);
#   - `fieldmark-sysop share-test` through both mounts of the volume made as the sysop guide
#     says (it must say safe) and of one left at its defaults (it must say NOT safe);
#   - the door's race across the two safe mounts (tests/host_race: returning and new
#     players, takeovers and falls, one caller started on both hosts at once, doors killed at
#     random steps), which must find no fault.
# FIELDMARK_GLUSTER_DEFAULT_RACE=1 runs the race on the default volume too, for its figures
# only (it is expected to find faults there).
#
# Needs root, /dev/fuse and Debian's glusterfs-server and glusterfs-client (.ci/run installs
# them). Everything runs in new PID, network and mount namespaces: glusterd, its bricks and
# the mounts see only a loopback of their own and vanish with the namespace, so nothing can
# meet another test run on the machine and nothing outlives the script. Without what it needs
# it fails under CI and says so elsewhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ "${FM_GLUSTER_INNER:-}" != 1 ]; then
  missing=""
  [ "$(id -u)" = 0 ] || missing="$missing root"
  [ -c /dev/fuse ] || missing="$missing /dev/fuse"
  for tool in glusterd gluster mount.glusterfs unshare; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  for bin in fieldmark-sysop tests/host_race; do
    [ -x "$build/$bin" ] || missing="$missing $build/$bin"
  done
  if [ -n "$missing" ]; then
    echo "gluster-test: cannot run here, missing:$missing"
    [ -n "${CI:-}" ] && exit 1
    echo "gluster-test: skipped (outside CI)"
    exit 0
  fi
  work=$(mktemp -d /tmp/fieldmark-gluster.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  status=0
  FM_GLUSTER_INNER=1 FM_GLUSTER_WORK="$work" timeout --kill-after=10 600 \
    unshare --pid --fork --kill-child --mount-proc --net --mount --propagation private \
    bash "$0" "$build" || status=$?
  # Whatever the namespace held died with its first process; the work folder goes here.
  exit "$status"
fi

# Inside the namespaces from here on.
work=$FM_GLUSTER_WORK
host=127.0.0.2  # glusterd refuses 127.0.0.1 and localhost for a brick, not the rest of 127/8
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
  [ -f "$work/glusterd.pid" ] && kill "$(cat "$work/glusterd.pid")" 2>/dev/null || true
}
trap cleanup EXIT

ip link set lo up
# glusterd's state, sockets (it puts one straight in /run) and logs in the work folder, seen
# only inside this namespace.
mount -t tmpfs -o mode=0755 fieldmark-gluster /run
mkdir -p /run/gluster
for d in /var/lib/glusterd /var/log/glusterfs; do
  mkdir -p "$d" "$work$d"
  mount --bind "$work$d" "$d"
done
glusterd -p "$work/glusterd.pid"
for _ in $(seq 100); do
  gluster --mode=script pool list >/dev/null 2>&1 && break
  sleep 0.1
done

# The volume options and mount options of the sysop guide's section on shared folders.
safe_options="performance.write-behind performance.io-cache performance.read-ahead
  performance.quick-read performance.stat-prefetch performance.open-behind
  performance.readdir-ahead performance.nl-cache"
safe_mount="direct-io-mode=enable,attribute-timeout=0,entry-timeout=0,negative-timeout=0"

make_volume() {  # name
  mkdir -p "$work/bricks/$1"
  gluster --mode=script volume create "$1" "$host:$work/bricks/$1" force >/dev/null
}
mount_twice() {  # volume options
  for side in a b; do
    mkdir -p "$work/$1-$side"
    if [ -n "$2" ]; then
      mount -t glusterfs -o "$2" "$host:/$1" "$work/$1-$side"
    else
      mount -t glusterfs "$host:/$1" "$work/$1-$side"
    fi
    mounts+=("$work/$1-$side")
  done
}

make_volume safe
for option in $safe_options; do gluster --mode=script volume set safe "$option" off >/dev/null; done
make_volume plain
gluster --mode=script volume start safe >/dev/null
gluster --mode=script volume start plain >/dev/null
mount_twice safe "$safe_mount"
mount_twice plain ""
echo "gluster-test: GlusterFS $(glusterfs --version | head -1 | cut -d' ' -f2) on $host, volumes safe and plain, each mounted twice"

failures=0 passed=0
pass() {  # what held
  echo "gluster-test: $1: ok"
  passed=$((passed + 1))
}
sysop=$build/fieldmark-sysop

# Runs share-test through both mounts of a volume at once; prints both and sets rc_a, rc_b.
share_test() {  # volume
  rc_a=0 rc_b=0
  "$sysop" share-test --dir "$work/$1-a" --updates 300 --wait 60 >"$work/st-$1-a.txt" &
  local pid=$!
  "$sysop" share-test --dir "$work/$1-b" --updates 300 --wait 60 >"$work/st-$1-b.txt" || rc_b=$?
  wait "$pid" || rc_a=$?
  sed "s/^/  [$1 a] /" "$work/st-$1-a.txt"
  sed "s/^/  [$1 b] /" "$work/st-$1-b.txt"
  if [ -n "$(ls -A "$work/$1-a")" ]; then
    echo "gluster-test: FAILED: share-test left files behind in the $1 volume: $(ls -A "$work/$1-a")"
    failures=$((failures + 1))
  fi
}

share_test safe
if [ "$rc_a" = 0 ] && [ "$rc_b" = 0 ]; then
  pass "share-test says safe on the guide's settings"
else
  echo "gluster-test: FAILED: share-test on the guide's settings exited $rc_a and $rc_b, not 0 and 0"
  failures=$((failures + 1))
fi
share_test plain
if { [ "$rc_a" = 1 ] || [ "$rc_b" = 1 ]; } && [ "$rc_a" != 2 ] && [ "$rc_b" != 2 ] &&
  grep -q "^NOT safe: [0-9]* of [0-9]* updates were lost" "$work"/st-plain-?.txt; then
  pass "share-test says NOT safe on the defaults"
else
  echo "gluster-test: FAILED: share-test on the defaults exited $rc_a and $rc_b without a lost update"
  failures=$((failures + 1))
fi

# sshfs, where it is at hand: two mounts of one folder, each fed by an SFTP server on a pipe
# (no network, no daemon). Its locks stay with each mount, so share-test must say NOT safe.
sftp_server=/usr/lib/openssh/sftp-server
if command -v sshfs >/dev/null 2>&1 && [ -x "$sftp_server" ]; then
  mkdir -p "$work/sshfs"
  for side in a b; do
    mkdir -p "$work/ssh-$side"
    mkfifo "$work/sftp-$side"
    "$sftp_server" <"$work/sftp-$side" | sshfs -f -o passive ":$work/sshfs" "$work/ssh-$side" \
      >"$work/sftp-$side" 2>"$work/sshfs-$side.log" &
    mounts+=("$work/ssh-$side")
  done
  for _ in $(seq 50); do
    [ "$(grep -c " $work/ssh-[ab] fuse.sshfs " /proc/mounts)" = 2 ] && break
    sleep 0.1
  done
  rc_a=0 rc_b=0
  "$sysop" share-test --dir "$work/ssh-a" --updates 50 --wait 5 >"$work/st-ssh-a.txt" &
  pid=$!
  "$sysop" share-test --dir "$work/ssh-b" --updates 50 --wait 5 >"$work/st-ssh-b.txt" || rc_b=$?
  wait "$pid" || rc_a=$?
  sed "s/^/  [sshfs a] /" "$work/st-ssh-a.txt"
  sed "s/^/  [sshfs b] /" "$work/st-ssh-b.txt"
  if [ "$rc_a" = 1 ] && [ "$rc_b" = 1 ] && ! grep -q "^safe" "$work"/st-ssh-?.txt; then
    pass "share-test says NOT safe on sshfs"
  else
    echo "gluster-test: FAILED: share-test on sshfs exited $rc_a and $rc_b, not 1 and 1"
    failures=$((failures + 1))
  fi
else
  echo "gluster-test: sshfs or $sftp_server not at hand: the sshfs check is left out"
fi

# doctor names the FUSE filesystem under the data folder and sends the sysop to share-test.
mkdir -p "$work/door"
"$sysop" setup --dir "$work/door" --data-path "$work/safe-a/" >/dev/null
doctor=$("$sysop" doctor --dir "$work/door" || true)  # the empty folder has no bank: status 1
if grep -q "is on a FUSE filesystem" <<<"$doctor" &&
  grep -q "run fieldmark-sysop share-test --dir" <<<"$doctor"; then
  pass "doctor notes the FUSE filesystem and share-test"
else
  echo "gluster-test: FAILED: doctor says nothing of the FUSE filesystem:"
  echo "$doctor"
  failures=$((failures + 1))
fi

# The door's race across the two hosts; the files are judged from the brick itself.
race() {  # volume seconds
  "$build/tests/host_race" --seconds "$2" --check-dir "$work/bricks/$1" \
    "$work/$1-a" "$work/$1-b"
}
if race safe "${FM_GLUSTER_RACE_SECONDS:-75}"; then
  pass "the door's race on the guide's settings"
else
  echo "gluster-test: FAILED: the door's race on the guide's settings found faults"
  failures=$((failures + 1))
fi
if [ "${FIELDMARK_GLUSTER_DEFAULT_RACE:-}" = 1 ]; then
  race plain "${FM_GLUSTER_RACE_SECONDS:-75}" || echo "gluster-test: (the default volume's faults, as expected)"
fi

if [ "$failures" -gt 0 ]; then
  echo "gluster-test: $passed passed, $failures failed"
  exit 1
fi
echo "gluster-test: $passed passed, 0 failed"
