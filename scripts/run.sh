#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorvamonitor on the simulated chip.
# Without any display it runs the program under Xvfb for a few seconds and saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZORVA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
export ZORVA_CHIP=sim

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/Zorvamonitor"
fi

echo "No display found: running Zorvamonitor under Xvfb for a few seconds and taking a screenshot."
shot_dir="$build/screenshots"
mkdir -p "$shot_dir"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
stop() {
  # The program first, so it never sees its display vanish.
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
sleep 1
DISPLAY="$display" "$build/bin/Zorvamonitor" &
app=$!
sleep 6
DISPLAY="$display" import -window root "$shot_dir/zorvamonitor.png"
echo "Screenshot saved: $shot_dir/zorvamonitor.png"
