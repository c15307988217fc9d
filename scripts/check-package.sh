#!/usr/bin/env bash
# Checks a built package: lintian (no error), the desktop entries and the AppStream metadata, then
# installs it, reads the simulated chip with the installed zorva-chip, and removes it again.
# Usage: scripts/check-package.sh PACKAGE.deb   (as root or with sudo)
set -euo pipefail
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "-- lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "-- desktop entries and AppStream metadata"
dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/zorvamonitor.desktop" \
                      "$scratch/root/usr/share/zorvamonitor/sarvel.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/zorvamonitor.metainfo.xml"

echo "-- install, run, remove"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "$deb" >/dev/null
(
  export ZORVA_CHIP=sim XDG_RUNTIME_DIR="$scratch/run"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  /usr/bin/zorva-chip sensors
)
man -w Zorvamonitor Sarvel zorva-chip >/dev/null
$sudo apt-get remove -y -qq zorvamonitor >/dev/null
if dpkg-query -W -f='${Status}' zorvamonitor 2>/dev/null | grep -q "install ok installed"; then
  echo "zorvamonitor is still installed" >&2
  exit 1
fi
echo "package checks passed"
