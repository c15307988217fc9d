#!/usr/bin/env bash
# Compares two sets of tab pictures made by tab-shots.sh: prints the number of differing pixels
# (ImageMagick's AE metric) per tab and fails when any tab differs or is missing.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BEFORE_DIR AFTER_DIR" >&2
  exit 2
fi
status=0
for tab in cooling temperature power general analysis info; do
  before="$1/tab-$tab.png"
  after="$2/tab-$tab.png"
  if [ ! -f "$before" ] || [ ! -f "$after" ]; then
    echo "$tab: missing"
    status=1
    continue
  fi
  # compare prints the metric on its error output and exits 1 when the pictures differ.
  ae="$(compare -metric AE "$before" "$after" null: 2>&1)" || true
  echo "$tab: AE $ae"
  [ "$ae" = 0 ] || status=1
done
exit $status
