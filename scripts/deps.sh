#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless screenshot need, when missing.
# "deps.sh kernel-driver" installs instead what the test against the real w83781d driver boots.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libasound2-dev
  # any hwmon chip through libsensors; sensors is the tests' oracle
  libsensors-dev lm-sensors
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # bench/pass-cost.sh counts a pass's system calls
  strace
  xvfb xauth imagemagick trayer fonts-dejavu-core fonts-liberation
  # alarms beyond the desktop: the tests start a real notification server on a session bus of
  # their own, and a real node_exporter and Prometheus server on 127.0.0.1
  dbus dunst prometheus prometheus-node-exporter
  # the screen-reader test and the Debian package with its checks
  dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi
  dpkg-dev file lintian desktop-file-utils appstream man-db
  # the checks of the shell scripts and of the C++ layout
  shellcheck clang-format
)
# The kernel driver test (tests/kernel-driver/run.sh): Debian's kernel in QEMU with i2c-stub, and
# lm-sensors' sensors as the oracle for the other drivers.
if [ "${1:-}" = kernel-driver ]; then
  packages=(qemu-system-x86 linux-image-amd64 busybox-static i2c-tools cpio kmod lm-sensors python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
