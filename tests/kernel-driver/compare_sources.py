#!/usr/bin/env python3
"""Checks the guest's second part (guest-drivers) from its serial log.

lm-sensors' `sensors -j` is the oracle: every temp/in/fan feature it shows with an _input must be
listed by `zorva-chip sources --json` under the same chip, feature and label with the same value as
printed, and zorva-chip must list nothing else. Around the faults (a device deleted, a driver
unloaded, both back) the programs must not crash, the chips still there must read as before, and a
channel mapped onto a chip that went away must show no value.

    compare_sources.py GUEST_LOG
"""

import json
import re
import sys
from decimal import Decimal

KINDS = ("temp", "in", "fan")
INPUT = re.compile(r"^(temp|in|fan)(\d+)_input$")
FEATURE = re.compile(r"^((?:temp|in|fan)\d+)_")
PASSES = ("bound", "deleted", "unloaded", "reloaded")
# The watcher's gauges of the current readings, one sample a channel that reads.
VALUE_METRICS = ("zorva_temp_celsius", "zorva_in_volts", "zorva_fan_rpm")
FAILURES_METRIC = "zorva_read_failures_total"


class Log:
    """The guest's blocks ("@OUT NAME" ... "@ERR NAME" ... "@RC NAME N"), clock marks and bus."""

    def __init__(self, text):
        self.out, self.err, self.rc, self.times, self.bus = {}, {}, {}, [], None
        name, where = None, None
        for line in text.splitlines():
            if line.startswith("@OUT "):
                name, where = line[5:], "out"
                self.out[name], self.err[name] = [], []
            elif line.startswith("@ERR ") and line[5:] == name:
                where = "err"
            elif line.startswith("@RC ") and name is not None and line.startswith("@RC " + name + " "):
                self.rc[name] = int(line.rsplit(" ", 1)[1])
                name, where = None, None
            elif where is not None:
                getattr(self, where)[name].append(line)
            elif line.startswith("@T "):
                _, label, seconds = line.split()
                self.times.append((label, float(seconds)))
            elif line.startswith("@BUS "):
                self.bus = int(line[5:])

    def text(self, name):
        return "\n".join(self.out.get(name, []))

    def errors(self, name):
        return "\n".join(self.err.get(name, []))


class Checker:
    def __init__(self):
        self.failures = 0

    def fail(self, message):
        self.failures += 1
        print("FAIL: " + message)

    def ran(self, log, name, what, allowed=(0,)):
        """Whether block NAME ran and ended with an allowed status; says how it ended when not."""
        rc = log.rc.get(name)
        if rc is None:
            self.fail(f"{what}: did not run or did not end (no exit status in the guest's log)")
            return False
        if rc >= 128:
            self.fail(f"{what}: crashed with signal {rc - 128}\n{log.errors(name)}")
            return False
        if rc not in allowed:
            self.fail(f"{what}: exit status {rc}\n{log.errors(name)}")
            return False
        return True


def oracle(text):
    """{(chip, feature): (label, value or None)} from sensors -j; None when it showed no _input."""
    found = {}
    # Objects as lists of pairs: sensors -j repeats a label when two features share it.
    for chip, body in json.loads(text, object_pairs_hook=list, parse_float=Decimal, parse_int=Decimal):
        for label, subfeatures in body:
            if not isinstance(subfeatures, list):
                continue  # the "Adapter" line
            for sub, value in subfeatures:
                input_match = INPUT.match(sub)
                feature_match = FEATURE.match(sub)
                if input_match:
                    found[(chip, input_match.group(1) + input_match.group(2))] = (label, value)
                elif feature_match:
                    found.setdefault((chip, feature_match.group(1)), (label, None))
    return found


def sources(text):
    """{(chip, feature): entry} from zorva-chip sources --json, checking each entry's shape."""
    found, problems = {}, []
    for entry in json.loads(text, parse_float=Decimal, parse_int=Decimal):
        key = (entry.get("chip"), entry.get("feature"))
        if entry.get("kind") not in KINDS or not str(key[1]).startswith(entry.get("kind", "?")):
            problems.append(f"{key[0]}/{key[1]}: kind {entry.get('kind')!r} does not fit the feature")
        if key in found:
            problems.append(f"{key[0]}/{key[1]}: listed twice")
        found[key] = entry
    return found, problems


def show(value):
    return "null" if value is None else str(value)


def compare(check, step, expected, listed):
    """Everything sensors -j shows, zorva-chip lists alike, and nothing more."""
    for key in sorted(expected.keys() | listed.keys()):
        chip, feature = key
        if key not in listed:
            check.fail(f"{step}: sensors -j shows {chip}/{feature}, zorva-chip sources does not")
        elif key not in expected:
            check.fail(f"{step}: zorva-chip sources lists {chip}/{feature}, sensors -j does not")
        else:
            label, value = expected[key]
            entry = listed[key]
            mine = entry.get("value")
            if value != mine:  # numbers as printed, so 45.000 equals 45 and nothing else
                check.fail(f"{step}: {chip}/{feature}: sensors -j {show(value)}, zorva-chip sources {show(mine)}")
            if entry.get("label") != label:
                check.fail(f"{step}: {chip}/{feature}: sensors -j labels it {label!r}, zorva-chip {entry.get('label')!r}")


def channel_lines(text):
    """{channel: the rest of its line} from zorva-chip sensors ("temp1: ...", "in0 (Core1): ...")."""
    lines = {}
    for line in text.splitlines():
        match = re.match(r"^((?:temp|in|fan)\d+)(?: \([^)]*\))?:\s*(.*)$", line)
        if match:
            lines[match.group(1)] = match.group(2)
    return lines


def shows_value(line, value):
    """Whether the first number on LINE is VALUE rounded to the decimals printed."""
    match = re.search(r"[-+]?\d+(?:\.(\d+))?", line)
    if not match or value is None:
        return False
    half_step = Decimal(5).scaleb(-len(match.group(1) or "") - 1)
    return abs(Decimal(match.group(0)) - Decimal(value)) <= half_step


def check_metrics(check, step, what, metrics, mapped, expected):
    """A sample of each mapped channel whose chip is there, naming its source and with its value;
    none of a channel whose chip is gone."""
    for channel, (chip, feature) in sorted(mapped.items()):
        samples = [m for m in metrics.splitlines()
                   if m.startswith(tuple(family + "{" for family in VALUE_METRICS)) and f'sensor="{channel}"' in m]
        value = expected.get((chip, feature), (None, None))[1]
        if (chip, feature) not in expected:
            if samples:
                check.fail(f"{step}: {channel} is mapped to {chip}/{feature}, which is gone, yet {what} hold a "
                           "sample:\n   " + "\n   ".join(samples))
            failures = [m for m in metrics.splitlines()
                        if m.startswith(FAILURES_METRIC + "{") and f'sensor="{channel}"' in m]
            if len(failures) != 1 or not failures[0].rsplit(" ", 1)[1].isdigit() or failures[0].endswith(" 0"):
                check.fail(f"{step}: {what} count no failed read of {channel}, whose chip is gone:\n   "
                           + "\n   ".join(failures))
        elif len(samples) != 1:
            check.fail(f"{step}: {what} hold {len(samples)} samples of {channel} ({chip}/{feature}), not one")
        elif f'source_chip="{chip}"' not in samples[0] or f'source_feature="{feature}"' not in samples[0]:
            check.fail(f"{step}: {what} do not name {chip}/{feature} as the source of {channel}: {samples[0]}")
        elif not shows_value(samples[0].rsplit(" ", 1)[1], value):
            check.fail(f"{step}: {what} give {channel} from {chip}/{feature} (sensors -j {show(value)}): "
                       + samples[0])


def check_pass(check, log, step, expected_chips):
    """One pass: the oracle against zorva-chip sources; returns what sensors -j showed and what
    zorva-chip listed (None where it printed nothing usable)."""
    print(f"== pass '{step}': chips expected {', '.join(sorted(expected_chips))}")
    if not check.ran(log, f"{step} sensors-j", f"{step}: sensors -j"):
        return {}, None
    expected = oracle(log.text(f"{step} sensors-j"))
    shown = {chip for chip, _ in expected}
    nvme = {chip for chip in shown if chip.startswith("nvme-pci-")}
    for chip in sorted(expected_chips - shown - ({"nvme"} if nvme else set())):
        check.fail(f"{step}: sensors -j does not show {chip}: the driver did not bind or reads nothing")
    for chip in sorted(shown - expected_chips - nvme):
        check.fail(f"{step}: sensors -j shows {chip}, which should be gone")
    for chip in sorted(shown):
        features = sorted(f for c, f in expected if c == chip)
        print(f"   {chip}: " + ", ".join(f"{f}={show(expected[(chip, f)][1])}" for f in features))

    listed = None
    if check.ran(log, f"{step} sources", f"{step}: zorva-chip sources --json"):
        try:
            listed, problems = sources(log.text(f"{step} sources"))
        except (ValueError, AttributeError) as error:
            check.fail(f"{step}: zorva-chip sources --json printed no JSON array of objects ({error}):\n"
                       + log.text(f"{step} sources"))
        else:
            for problem in problems:
                check.fail(f"{step}: {problem}")
            compare(check, step, expected, listed)
    return expected, listed


def check_channels(check, log, step, expected, mapped):
    """zorva-chip sensors and both watchers show each mapped channel while its chip is there, and
    no value once it is gone; zorva-chip then says which channel has no reading and ends with 1."""
    shown = {chip for chip, _ in expected}
    gone = sorted(channel for channel, (chip, _) in mapped.items() if chip not in shown)
    if check.ran(log, f"{step} chip-sensors", f"{step}: zorva-chip sensors", (0, 1) if gone else (0,)):
        lines = channel_lines(log.text(f"{step} chip-sensors"))
        for channel, (chip, feature) in sorted(mapped.items()):
            line = lines.get(channel)
            value = expected.get((chip, feature), (None, None))[1]
            if line is None:
                check.fail(f"{step}: zorva-chip sensors shows no line for {channel}")
            elif chip in shown and not shows_value(line, value):
                check.fail(f"{step}: {channel} from {chip}/{feature} (sensors -j {show(value)}) shows: {line}")
            elif chip not in shown and "---" not in line:
                check.fail(f"{step}: {channel} is mapped to {chip}/{feature}, which is gone, "
                           f"yet zorva-chip sensors shows a value: {line}")
        errors = log.errors(f"{step} chip-sensors")
        for channel in gone:
            if not re.search(rf"\b{channel}\b", errors):
                check.fail(f"{step}: zorva-chip sensors does not say that {channel} has no reading")
    if check.ran(log, f"{step} watch", f"{step}: zorva-watch --once"):
        check_metrics(check, step, "the metrics of zorva-watch --once", log.text(f"{step} metrics"), mapped, expected)
    if check.ran(log, f"{step} live", f"{step}: the running zorva-watch"):
        check_metrics(check, step, "the running zorva-watch's metrics", log.text(f"{step} live"), mapped, expected)


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        log = Log(f.read())
    check = Checker()
    if log.bus is None:
        print("FAIL: the guest's second part did not start")
        return 1

    print("== guest clock, second part")
    previous = None
    for label, seconds in log.times:
        print(f"time: guest {label:<18} at {seconds:7.2f} s" + (f" (+{seconds - previous:.2f} s)" if previous else ""))
        previous = seconds

    # Every chip the guest bound, by the name sensors gives it, and the NVMe drive.
    chips = {"nvme"}
    for name in log.rc:
        if name.startswith(("stub", "load ", "bind ", "map ", "delete ", "unload ", "reload ", "rebind ")):
            check.ran(log, name, name)
        if name.startswith("bind "):
            _, driver, address = name.split()
            chips.add(f"{driver}-i2c-{log.bus}-{int(address, 16):02x}")
    # As guest-drivers takes them away: the lm87's device is deleted, then the lm85's driver unloaded.
    deleted = {c for c in chips if c.startswith("lm87-")}
    unloaded = {c for c in chips if c.startswith("lm85-")}
    present = {"bound": chips, "deleted": chips - deleted, "unloaded": chips - deleted - unloaded,
               "reloaded": chips}

    expected, listed = check_pass(check, log, "bound", present["bound"])
    mapped = {}
    if listed is not None:
        mapped = {e["channel"]: key for key, e in listed.items() if e.get("channel")}
        print("   mapped: " + ", ".join(f"{c}={k[0]}/{k[1]}" for c, k in sorted(mapped.items())))
        for name in log.rc:
            if name.startswith("map "):
                _, channel, source = name.split()
                if mapped.get(channel) != tuple(source.split("/")):
                    check.fail(f"zorva-chip {name} ended well, but sources shows {channel} mapped to "
                               f"{'/'.join(mapped[channel]) if channel in mapped else 'nothing'}")
        if not any(chip in deleted | unloaded for chip, _ in mapped.values()):
            check.fail("no channel is mapped onto a chip taken away: the fault rows would show nothing")
    check_channels(check, log, "bound", expected, mapped)
    if check.ran(log, "bound chip-sensors-auto", "bound: zorva-chip sensors without ZORVA_CHIP") and log.text(
            "bound chip-sensors-auto") != log.text("bound chip-sensors"):
        check.fail("bound: without ZORVA_CHIP, zorva-chip sensors shows other than with ZORVA_CHIP=sensors:\n"
                   + log.text("bound chip-sensors-auto"))
    for step in PASSES[1:]:
        expected, _ = check_pass(check, log, step, present[step])
        check_channels(check, log, step, expected, mapped)

    print("== what the running zorva-watch said")
    said = log.text("live watcher said")
    print(said)
    check.ran(log, "live watcher", "the running zorva-watch, still there at the end")
    if log.rc.get("live watcher") == 0:
        for channel, (chip, _) in sorted(mapped.items()):
            if chip in deleted | unloaded and len(re.findall(rf"\b{channel}\b", said)) < 2:
                check.fail(f"the running zorva-watch did not say both when {channel} stopped reading and when it "
                           "read again")

    if check.failures:
        print(f"== {check.failures} failure(s) in the other drivers' passes")
        return 1
    print("== zorva-chip sources equals sensors -j in every pass; the fault rows hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
