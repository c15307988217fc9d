#!/usr/bin/env bash
# Runs shellcheck over every tracked shell script: the *.sh files and any file whose first line
# names a shell. Fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/deps.sh"
scripts=()
while IFS= read -r -d '' f; do
  if [[ "$f" == *.sh ]]; then
    scripts+=("$f")
  elif [ -f "$f" ] && head -n 1 -- "$f" | grep -qE '^#!.*[/ ](ba|da|k)?sh( |$)'; then
    scripts+=("$f")
  fi
done < <(git ls-files -z)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "check-shell.sh: no shell scripts found (not a git checkout?)" >&2
  exit 1
fi
shellcheck -- "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts, no findings"
