#!/usr/bin/env bash
# Configures and builds into $ZORVA_BUILD_DIR (default: build); extra CMake options in $ZORVA_CMAKE_ARGS.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZORVA_BUILD_DIR:-$root/build}"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja ${ZORVA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
