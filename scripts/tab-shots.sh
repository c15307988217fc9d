#!/usr/bin/env bash
# Renders the Setup program's six tabs into OUTDIR/tab-<name>.png from the build in BIN_DIR
# (default build/bin), headless, with the fixed settings file shots/Telvo.ini and fixed chip
# readings in scratch folders of its own. Two runs on one build give identical files; compare two
# sets with scripts/compare-shots.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 OUTDIR [BIN_DIR]" >&2
  exit 2
fi
out="$1"
bin="${2:-$root/build/bin}"
tool="$bin/zorva-tab-shots"
[ -x "$tool" ] || { echo "$tool not found: build first (scripts/build.sh)" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/runtime" "$out"
chmod 700 "$scratch/runtime"
cp "$root/shots/Telvo.ini" "$scratch/config/Telvo.ini"

# Nothing of the desktop's reaches the picture: no theme, no scaling, the same fonts.
env -i PATH="$PATH" HOME="$scratch" LANG=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 \
  XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" \
  ZORVA_CHIP=sim ZORVA_SIM_FILE="$scratch/w83781d" \
  "$tool" "$out" "$scratch/config/Telvo.ini"
