#!/usr/bin/env bash
# Builds the Debian package (zorvamonitor_VERSION_ARCH.deb) into OUTDIR (default: the current folder).
# CPack packs what the install rules install, with the dependencies dpkg-shlibdeps finds in the programs.
# Extra CMake options in $ZORVA_CMAKE_ARGS.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)"
build="${ZORVA_PACKAGE_BUILD_DIR:-$root/build-package}"
"$root/scripts/deps.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DZORVA_TESTS=OFF -DZORVA_BENCH=OFF \
  "${launcher[@]}" ${ZORVA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
deb="$(ls "$build"/cpack/zorvamonitor_*.deb)"
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
