#!/usr/bin/env bash
# The hwmon backend against the real kernel driver: boots Debian's own kernel in QEMU with i2c-stub
# standing in for the chip and the unmodified w83781d driver bound to it, runs zorva-chip sensors on
# the driver's files inside, and compares every line with the simulated chip given the same
# registers. Needs root (it installs what is missing); the guest runs at most ZORVA_QEMU_TIMEOUT s.
#   tests/kernel-driver/run.sh BIN_DIR      (BIN_DIR holds the built zorva-chip)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin="$(cd "${1:?usage: run.sh BIN_DIR}" && pwd)"
timeout_s="${ZORVA_QEMU_TIMEOUT:-600}"

"$root/scripts/deps.sh" kernel-driver

kver=""
while read -r d; do
  v="$(basename "$d")"
  [ -f "/boot/vmlinuz-$v" ] && [ -n "$(modinfo -k "$v" -F filename w83781d 2>/dev/null)" ] && kver="$v"
done < <(printf '%s\n' /lib/modules/*/ | sort -V)
[ -n "$kver" ] || { echo "no kernel with w83781d.ko and /boot/vmlinuz-*" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The guest: busybox, i2cset and its libraries, zorva-chip and its libraries, the four modules.
initramfs="$work/root"
mkdir -p "$initramfs"/{bin,sbin,usr/bin,usr/sbin,proc,sys,dev,tmp}
cp /bin/busybox "$initramfs/bin/busybox"
for a in $(/bin/busybox --list); do [ "$a" = busybox ] || ln -sf busybox "$initramfs/bin/$a"; done
copy_with_libraries() {
  cp "$1" "$initramfs/$2"
  for l in $(ldd "$1" | grep -o '/[^ ]*'); do
    mkdir -p "$initramfs$(dirname "$l")"; cp -L -n "$l" "$initramfs$l"
  done
}
copy_with_libraries /usr/sbin/i2cset usr/sbin/i2cset
copy_with_libraries "$bin/zorva-chip" zorva-chip
modules="$initramfs/lib/modules/$kver"
for m in i2c-stub i2c-dev hwmon-vid w83781d; do
  f="$(modinfo -k "$kver" -F filename "$m")"
  relative="${f#"/lib/modules/$kver/"}"
  mkdir -p "$modules/$(dirname "$relative")"; cp "$f" "$modules/$relative"
done
cp /lib/modules/"$kver"/modules.order /lib/modules/"$kver"/modules.builtin* "$modules/" 2>/dev/null || true
depmod -b "$initramfs" "$kver"
cp "$here/guest-init" "$initramfs/init"
cp "$here/registers.txt" "$initramfs/registers.txt"
(cd "$initramfs" && find . | cpio -o -H newc --quiet | gzip -1 > "$work/initrd.gz")

# What the simulated chip shows for the same registers; the driver cannot show an LM75 word's low
# seven bits, so registers.txt holds whole half degrees.
mkdir -m 0700 "$work/run"
sim() { XDG_RUNTIME_DIR="$work/run" ZORVA_SIM_FILE="$work/sim" ZORVA_CHIP=sim "$bin/zorva-chip" "$@"; }
sim reset
while read -r reg value; do
  case "$reg" in
    '#'*|'') ;;
    temp2|temp3)
      bank=$(( ${reg#temp} - 1 ))
      sim put 0x50 $(( value >> 8 )) "$bank"; sim put 0x51 $(( value & 0x80 )) "$bank" ;;
    *) sim put "$reg" "$value" ;;
  esac
done < "$here/registers.txt"
sim sensors | tail -n +3 > "$work/expected"

accel=(-accel tcg)
if [ -w /dev/kvm ]; then
  # Nested KVM sometimes only spins: use it when a guest kernel really gets going.
  timeout 20 qemu-system-x86_64 -accel kvm -cpu qemu64 -m 64 -display none -no-reboot \
    -kernel "/boot/vmlinuz-$kver" -append 'console=ttyS0 panic=-1 rdinit=/nonexistent' \
    -serial "file:$work/probe.log" >/dev/null 2>&1 || true
  grep -q 'Kernel panic' "$work/probe.log" 2>/dev/null && accel=(-accel kvm)
fi
echo "kernel $kver, ${accel[*]}"
timeout "$timeout_s" qemu-system-x86_64 "${accel[@]}" -cpu qemu64 -m 256 -smp 1 -display none -no-reboot \
  -kernel "/boot/vmlinuz-$kver" -initrd "$work/initrd.gz" -append "console=ttyS0 panic=-1 quiet" \
  -serial "file:$work/console.log" -serial "file:$work/guest.raw" || true
tr -d '\r' < "$work/guest.raw" > "$work/guest.log"
grep -q '^@DONE' "$work/guest.log" || { echo "the guest did not finish:"; cat "$work/guest.log" "$work/console.log"; exit 1; }

status=0
for run in hwmon unset; do
  section="$(sed -n "/^@SENSORS $run\$/,/^@RC/p" "$work/guest.log" | sed '1d')"
  echo "== zorva-chip sensors in the guest, ZORVA_CHIP=$run"
  echo "$section"
  if [ "$(echo "$section" | tail -1)" != "@RC 0" ] || ! echo "$section" | head -1 | grep -q '^w83781d-hwmon[0-9]'; then
    echo "FAIL: zorva-chip did not read the driver"; status=1; continue
  fi
  if ! diff -u "$work/expected" <(echo "$section" | sed '$d' | tail -n +3); then
    echo "FAIL: the driver's readings differ from the simulated chip's (- simulated, + driver)"; status=1
  fi
done
[ $status -eq 0 ] && echo "== every channel matches the registers loaded"
exit $status
