#!/usr/bin/env bash
# Resident memory of Zorvamonitor and of Sarvel beside a bare Qt Widgets window, each pair in one Xvfb
# and the same minute, on the simulated chip. Prints the sizes and the ratios (a benchmark, not a test).
# Usage: bench/memory.sh [BIN_DIR]   (default: build/bin; needs Xvfb)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
settle="${ZORVA_MEMORY_SETTLE_S:-8}"

scratch="$(mktemp -d)"
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" ZORVA_CHIP=sim QT_QPA_PLATFORM=xcb
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# measure NAME COMMAND...: starts the program beside a bare window, lets both settle, prints both sizes.
measure() {
  local name=$1; shift
  "$bin/zorva_bare_window" >/dev/null 2>&1 & local bare=$!
  "$@" >/dev/null 2>&1 & local program=$!
  pids+=("$bare" "$program")
  sleep "$settle"
  local bare_kb program_kb
  bare_kb=$(rss_kb "$bare"); program_kb=$(rss_kb "$program")
  kill "$program" "$bare"; wait "$program" "$bare" 2>/dev/null || true
  awk -v n="$name" -v p="$program_kb" -v b="$bare_kb" \
    'BEGIN { printf "%-12s %7.1f MB   bare window %7.1f MB   ratio %.3f\n", n, p/1024, b/1024, p/b }'
}

measure Zorvamonitor "$bin/Zorvamonitor"
measure Sarvel "$bin/Sarvel" -hidden
