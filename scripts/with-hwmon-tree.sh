#!/usr/bin/env bash
# Runs a command with a recorded tree of hwmon devices in place of the machine's own, as libsensors
# and sensors see it, in a private mount namespace that nothing outside the command shares:
#
#   scripts/with-hwmon-tree.sh [--config FILE] TREE -- COMMAND [ARGUMENT...]
#
# TREE stands in for /sys/class: hwmon/hwmonN/ hold each device's attributes, and a device link
# hwmonN/device -> ../../devices/NAME, whose subsystem link names the bus (platform, pci, i2c),
# gives the chip its bus name as on a real machine (nct6775-isa-0290, nvme-pci-0100). /etc/sensors.d
# is hidden behind an empty folder, so only the configuration the command is given applies:
# /etc/sensors3.conf, or FILE bound over it with --config. The command sees ZORVA_HWMON_TREE.
# As root the namespace is a plain one (unshare -m), otherwise one of a user namespace
# (unshare -rm). Exit status 77: no private mount namespace can be made here.
set -euo pipefail

usage() {
  echo "usage: $0 [--config FILE] TREE -- COMMAND [ARGUMENT...]" >&2
  exit 2
}
config=""
if [ "${1:-}" = --config ]; then
  [ $# -ge 2 ] || usage
  config="$(realpath -- "$2")"
  shift 2
  [ -f "$config" ] || { echo "$0: $config is not a file" >&2; exit 2; }
  [ -f /etc/sensors3.conf ] || { echo "$0: no /etc/sensors3.conf to put the configuration over" >&2; exit 2; }
fi
if [ $# -lt 3 ] || [ "$2" != -- ]; then usage; fi
tree="$(realpath -- "$1")"
shift 2
[ -d "$tree/hwmon" ] || { echo "$0: $tree holds no hwmon folder" >&2; exit 2; }

empty="$(mktemp -d)"
trap 'rmdir "$empty"' EXIT
if [ "$(id -u)" -eq 0 ]; then flags=(-m); else flags=(-r -m); fi
if ! unshare "${flags[@]}" true 2>/dev/null; then
  echo "$0: cannot make a private mount namespace here (unshare ${flags[*]} failed)" >&2
  exit 77
fi
# The mounts are made inside the new namespace only, by the shell it starts (its arguments expand
# there, not here).
# shellcheck disable=SC2016
inside='mount --bind "$1" /sys/class
if [ -n "$2" ]; then mount --bind "$2" /etc/sensors3.conf; fi
if [ -d /etc/sensors.d ]; then mount --bind "$3" /etc/sensors.d; fi
shift 3
exec "$@"'
status=0
ZORVA_HWMON_TREE="$tree" unshare "${flags[@]}" bash -euc "$inside" with-hwmon-tree "$tree" "$config" "$empty" "$@" || status=$?
exit "$status"
