#!/usr/bin/env bash
# CPU time of zorva-watch (writing its metrics file) and of the shadow monitor Sarvel, each watching
# every channel of the simulated chip for the same time at the same period (1 s), one after the
# other (the watcher yields to Sarvel on this backend). Start-up is left out of the figure.
# Usage: bench/watch-cpu.sh [BIN_DIR] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/bin}"
seconds="${2:-60}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/run" "$scratch/config" "$scratch/metrics"
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" ZORVA_CHIP=sim \
       ZORVA_SIM_FILE="$scratch/w83781d" QT_QPA_PLATFORM=offscreen
cat > "$scratch/config/Telvo.ini" <<'INI'
[Setup]
t1r=" True"
t2r=" True"
t3r=" True"
fan1r=" True"
fan2r=" True"
fan3r=" True"
co1.value=1
co2.value=1
iocs.value=1
p5v.value=1
p12v.value=1
n12v.value=1
n5v.value=1
fol1.value=1
INI
"$bin/zorva-chip" reset

# The scheduler's own count of time on a CPU, in nanoseconds: finer than the clock ticks of stat.
cpu_us() { awk '{ print int($1 / 1000) }' "/proc/$1/schedstat"; }

# Prints the microseconds of CPU the command used in $seconds after its first two seconds.
measure() {
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep 2
  local before after
  kill -0 "$pid" || { echo "$1 ended at its start" >&2; exit 1; }
  before="$(cpu_us "$pid")"
  sleep "$seconds"
  after="$(cpu_us "$pid")"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  echo $((after - before))
}

sarvel="$(measure "$bin/Sarvel" -hidden)"
watch="$(measure "$bin/zorva-watch" --metrics-dir "$scratch/metrics")"
echo "CPU over ${seconds} s at a 1 s period: Sarvel ${sarvel} us, zorva-watch ${watch} us"
