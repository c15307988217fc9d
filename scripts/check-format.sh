#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format without changing it; lists each place that
# differs and fails if there is any. To fix a file: clang-format -i FILE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/deps.sh"
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: no C++ files found (not a git checkout?)" >&2
  exit 1
fi
clang-format --dry-run --Werror -- "${files[@]}"
echo "clang-format: ${#files[@]} files as .clang-format lays them out"
