#!/usr/bin/env bash
# The screen-reader test: a private session bus (with the accessibility bus it starts), an X server,
# and Qt's accessibility always on. Usage: run.sh BIN_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" ZORVA_CHIP=sim
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
# Thermometer 1 alarms at 50 degrees; no pop-up window, so the main window keeps the screen.
printf '[Setup]\nt1r=True\nuzenet=False\n' >"$XDG_CONFIG_HOME/Telvo.ini"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
timeout 120 dbus-run-session -- /usr/bin/python3 "$here/screen_reader_test.py" "$bin"
