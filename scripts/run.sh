#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorvamonitor on the simulated chip, or with
# --tree NAME on a recorded desktop (tests/readings/trees/NAME, e.g. desktop-amd) read through
# libsensors as on a PC without a W83781D.
# Without any display it runs the program under Xvfb for a few seconds and saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZORVA_BUILD_DIR:-$root/build}"
tree=""
if [ "${1:-}" = --tree ]; then
  recorded="$root/tests/readings/trees/${2:?usage: run.sh [--tree NAME]}"
  [ -d "$recorded/hwmon" ] || { echo "$0: no recorded tree $recorded" >&2; exit 2; }
  # A copy: the limits set in the window are written into the tree's files.
  tree="$(mktemp -d)"
  cp -a "$recorded/." "$tree"
fi
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

# The program on the simulated chip, or through libsensors on the recorded tree in a private mount
# namespace with the recorded boards' own sensors.conf.
start() {
  if [ -z "$tree" ]; then
    ZORVA_CHIP=sim exec "$build/bin/Zorvamonitor"
  else
    ZORVA_CHIP=sensors exec "$root/scripts/with-hwmon-tree.sh" --config "$root/tests/readings/board.conf" "$tree" -- \
      "$build/bin/Zorvamonitor"
  fi
}

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  (start) || status=$?
  [ -z "$tree" ] || rm -rf "$tree"
  exit "$status"
fi

echo "No display found: running Zorvamonitor under Xvfb for a few seconds and taking a screenshot."
shot_dir="$build/screenshots"
mkdir -p "$shot_dir"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
stop() {
  # The program first (its whole process group: the namespace's shell too), so it never sees its
  # display vanish.
  if [ -n "$app" ]; then
    kill -- "-$app" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 -- "-$app" 2>/dev/null || break; sleep 0.1; done
    wait "$app" 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
  [ -z "$tree" ] || rm -rf "$tree"
}
trap stop EXIT
sleep 1
set -m # the program in a process group of its own
DISPLAY="$display" start &
app=$!
sleep 6
DISPLAY="$display" import -window root "$shot_dir/zorvamonitor.png"
echo "Screenshot saved: $shot_dir/zorvamonitor.png"
