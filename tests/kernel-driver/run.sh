#!/usr/bin/env bash
# The hwmon backend against the real kernel driver: boots Debian's own kernel in QEMU with i2c-stub
# standing in for the chip and the unmodified w83781d driver bound to it, runs zorva-chip sensors on
# the driver's files inside, and compares every line with the simulated chip given the same
# registers. In the same guest it then binds the kernel's drivers for the chips of drivers.txt and
# QEMU's NVMe drive, and compare_sources.py holds zorva-chip sources against lm-sensors' sensors,
# also after a device is deleted and a driver unloaded. Needs root (it installs what is missing);
# the guest runs at most ZORVA_QEMU_TIMEOUT s; ZORVA_KEEP_WORK=1 keeps the work folder and its logs.
#   tests/kernel-driver/run.sh BIN_DIR      (BIN_DIR holds the built zorva-chip and zorva-watch)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin="$(cd "${1:?usage: run.sh BIN_DIR}" && pwd)"
timeout_s="${ZORVA_QEMU_TIMEOUT:-600}"

started=$(date +%s%N); last=$started
# Prints how long the stage just ended took, and the whole run so far.
lap() {
  local now; now=$(date +%s%N)
  printf 'time: %-18s %6.1f s (total %6.1f s)\n' "$1" "$(( (now - last) / 1000000 ))e-3" "$(( (now - started) / 1000000 ))e-3"
  last=$now
}

"$root/scripts/deps.sh" kernel-driver
lap "packages"

kver=""
while read -r d; do
  v="$(basename "$d")"
  [ -f "/boot/vmlinuz-$v" ] && [ -n "$(modinfo -k "$v" -F filename w83781d 2>/dev/null)" ] && kver="$v"
done < <(printf '%s\n' /lib/modules/*/ | sort -V)
[ -n "$kver" ] || { echo "no kernel with w83781d.ko and /boot/vmlinuz-*" >&2; exit 1; }

work="$(mktemp -d)"
trap '[ -n "${ZORVA_KEEP_WORK:-}" ] && echo "work folder kept: $work" || rm -rf "$work"' EXIT

# The guest: busybox, i2cset, sensors with its configuration, zorva-chip and zorva-watch, each with
# its libraries, and the modules with what they depend on.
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
copy_with_libraries "$bin/zorva-watch" zorva-watch
copy_with_libraries /usr/bin/sensors usr/bin/sensors
mkdir -p "$initramfs/etc/sensors.d"; cp /etc/sensors3.conf "$initramfs/etc/"
cp "$here/sensors-extra.conf" "$initramfs/etc/sensors.d/"
modules="$initramfs/lib/modules/$kver"
other_drivers="$(awk '!/^#/ && NF >= 2 { print $1 }' "$here/drivers.txt" | sort -u)"
# shellcheck disable=SC2086 # one module name a word
for f in $(modprobe -S "$kver" --show-depends -a i2c-stub i2c-dev w83781d $other_drivers nvme \
             crct10dif_generic crc64_rocksoft_generic | awk '$1 == "insmod" { print $2 }' | sort -u); do
  relative="${f#"/lib/modules/$kver/"}"
  mkdir -p "$modules/$(dirname "$relative")"; cp "$f" "$modules/$relative"
done
cp /lib/modules/"$kver"/modules.order /lib/modules/"$kver"/modules.builtin* "$modules/" 2>/dev/null || true
depmod -b "$initramfs" "$kver"
cp "$here/guest-init" "$initramfs/init"
cp "$here/registers.txt" "$initramfs/registers.txt"
cp "$here/guest-drivers" "$initramfs/guest-drivers"
cp "$here/drivers.txt" "$initramfs/drivers.txt"
(cd "$initramfs" && find . | cpio -o -H newc --quiet | gzip -1 > "$work/initrd.gz")
lap "the guest's files"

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
lap "the simulated chip"

accel=(-accel tcg)
if [ -w /dev/kvm ]; then
  # Nested KVM sometimes only spins: use it when a guest kernel really gets going.
  timeout 20 qemu-system-x86_64 -accel kvm -cpu qemu64 -m 64 -display none -no-reboot \
    -kernel "/boot/vmlinuz-$kver" -append 'console=ttyS0 panic=-1 rdinit=/nonexistent' \
    -serial "file:$work/probe.log" >/dev/null 2>&1 || true
  grep -q 'Kernel panic' "$work/probe.log" 2>/dev/null && accel=(-accel kvm)
fi
echo "kernel $kver, ${accel[*]}"
lap "the KVM probe"
# A small blank drive for QEMU's emulated NVMe controller, whose driver reports its temperature.
truncate -s 1M "$work/nvme.img"
timeout "$timeout_s" qemu-system-x86_64 "${accel[@]}" -cpu qemu64 -m 512 -smp 1 -display none -no-reboot \
  -kernel "/boot/vmlinuz-$kver" -initrd "$work/initrd.gz" -append "console=ttyS0 panic=-1 quiet" \
  -drive "file=$work/nvme.img,if=none,id=nv,format=raw" -device nvme,serial=zorva,drive=nv \
  -serial "file:$work/console.log" -serial "file:$work/guest.raw" || true
lap "the guest"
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

# The other drivers and the NVMe drive: zorva-chip against lm-sensors' sensors, pass by pass.
python3 "$here/compare_sources.py" "$work/guest.log" || status=1
lap "the comparisons"
exit $status
