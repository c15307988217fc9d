#!/usr/bin/env bash
# What one monitoring pass over the thirteen channels costs on each backend, side by side: wall and
# CPU time per pass (zorva_bench's BM_SourcePass), and system calls per pass (zorva_pass_loop under
# strace -c -f, two runs of different length, so start-up cancels out). Ends with libsensors' cost
# over the w83781d driver's (the target: within twice). A benchmark, not a test.
# Usage: bench/pass-cost.sh [BIN_DIR [TREE]]
#   BIN_DIR: default build/bin. TREE: the recorded hwmon tree libsensors reads, in a private mount
#   namespace (scripts/with-hwmon-tree.sh), with tests/readings/board.conf as the configuration;
#   default tests/readings/trees/desktop-amd (CPU, board chip and drive).
#   ZORVA_PASS_COST_PASSES: passes of the shorter strace run (default 200; the longer runs six times as many).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" != --inside ]; then
  bin="$(cd "${1:-$root/build/bin}" && pwd)"
  tree="${2:-$root/tests/readings/trees/desktop-amd}"
  for program in zorva_bench zorva_pass_loop; do
    [ -x "$bin/$program" ] || { echo "$0: no $bin/$program (cmake --build build --target $program)" >&2; exit 2; }
  done
  command -v strace >/dev/null || { echo "$0: strace is missing (scripts/deps.sh installs it)" >&2; exit 2; }
  exec "$root/scripts/with-hwmon-tree.sh" --config "$root/tests/readings/board.conf" "$tree" -- "$0" --inside "$bin"
fi
bin="$2"
short="${ZORVA_PASS_COST_PASSES:-200}"
long=$((short * 6))
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Wall and CPU microseconds per pass, one CSV line per backend: name,iterations,real,cpu,unit,...
"$bin/zorva_bench" --benchmark_filter='^BM_SourcePass/' --benchmark_format=csv >"$scratch/times.csv" 2>/dev/null

# count BACKEND PASSES: every system call of the loop program and its children, by name, with the
# total, into $scratch/BACKEND.PASSES.
count() {
  strace -f -c -U calls,name -o "$scratch/$1.$2" "$bin/zorva_pass_loop" "$1" "$2"
}
# per_pass BACKEND: "CALLS NAME" a pass makes, the total first, then by number.
per_pass() {
  awk -v n=$((long - short)) '
    $1 ~ /^[0-9]+$/ { if (FILENAME ~ /short$/) calls[$2] -= $1; else calls[$2] += $1 }
    END { for (name in calls) if (calls[name] * 2 >= n) printf "%.1f %s\n", calls[name] / n, name }
  ' "$scratch/$1.short" "$scratch/$1.long" | sort -k2,2 | sort -s -rn -k1,1
}

backends=(simulated w83781d-driver libsensors)
for backend in "${backends[@]}"; do
  count "$backend" "$short"
  count "$backend" "$long"
  mv "$scratch/$backend.$short" "$scratch/$backend.short"
  mv "$scratch/$backend.$long" "$scratch/$backend.long"
done

# (µ is two bytes, so its columns get one more)
printf '%-16s %15s %15s %15s\n' backend "wall µs/pass" "CPU µs/pass" "syscalls/pass"
for backend in "${backends[@]}"; do
  calls=$(per_pass "$backend" | awk '$2 == "total" { print $1 }')
  awk -F, -v b="$backend" -v c="${calls:-0}" '
    $1 == "\"BM_SourcePass/" b "\"" {
      scale = $5 == "ns" ? 1000 : $5 == "us" ? 1 : 0.001
      if ($3 == "") { printf "%-16s %14s %14s %15.1f   (%s)\n", b, "-", "-", c, $NF; exit }
      printf "%-16s %14.2f %14.2f %15.1f\n", b, $3 / scale, $4 / scale, c
    }' "$scratch/times.csv" | tee -a "$scratch/table"
done
awk '
  { wall[$1] = $2; cpu[$1] = $3; sys[$1] = $4 }
  END {
    d = "w83781d-driver"; s = "libsensors"
    if (wall[d] + 0 == 0 || wall[s] == "-") exit
    printf "libsensors / w83781d-driver: wall %.2fx, CPU %.2fx, system calls %.2fx (target: within 2x, %s)\n",
      wall[s] / wall[d], cpu[s] / cpu[d], sys[s] / sys[d], wall[s] <= 2 * wall[d] ? "met" : "not met"
  }' "$scratch/table"
echo "system calls per pass by name:"
for backend in w83781d-driver libsensors; do
  printf '  %-14s %s\n' "$backend" "$(per_pass "$backend" | awk '$2 != "total" { printf "%s%s %s", sep, $1, $2; sep = ", " }')"
done
