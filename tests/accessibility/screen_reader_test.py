#!/usr/bin/python3
"""What a screen reader reads from Zorvamonitor over the accessibility bus (AT-SPI).

Run by run.sh inside its own session bus and X server. Starts Zorvamonitor on a simulated chip,
heats thermometer 1 past its alarm limit and cools it again, and checks the value labels' names,
the "alarm" description and the events that announce its change.
Usage: screen_reader_test.py BIN_DIR
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

bin_dir = sys.argv[1]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def chip(*args):
    subprocess.run([os.path.join(bin_dir, "zorva-chip"), "set", *args], check=True)


def application(name, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def labels(app):
    found = pyatspi.findAllDescendants(app, lambda a: a.getRole() == pyatspi.ROLE_LABEL)
    return {a.name: a for a in found}


def label_named(app, pattern):
    for name, accessible in labels(app).items():
        if re.fullmatch(pattern, name):
            return accessible
    return None


def wait_for(predicate, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.2)
    return None


chip("temp1", "40")
chip("fan1", "4500")
program = subprocess.Popen([os.path.join(bin_dir, "Zorvamonitor")])
try:
    app = application("Zorvamonitor")
    check(app is not None, "Zorvamonitor is on the accessibility bus")
    if app is None:
        sys.exit(1)

    thermo = wait_for(lambda: label_named(app, r"Thermo1: 40\.00°C"))
    check(thermo is not None, "thermometer 1 reads as 'Thermo1: 40.00°C'")
    check(wait_for(lambda: label_named(app, r"FAN1: \d+ 1/min")) is not None, "fan 1 reads as 'FAN1: <speed> 1/min'")
    check(wait_for(lambda: label_named(app, r"Core1: \d*\.\d* V")) is not None, "core voltage 1 reads with its name")
    check(wait_for(lambda: label_named(app, r"Thermo1 max: \d*\.\d\d°")) is not None, "the extremes read with their thermometer")
    if thermo is not None:
        check(thermo.description == "", "no alarm said while the value is within its limits")

    # Announcements: the description change of the alarmed label, heard while the program runs.
    heard = []

    def listen(event):
        if event.source is not None and event.source.name.startswith("Thermo1: "):
            heard.append(event.source.description)

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-description")
    steps = [lambda: chip("temp1", "90"), None, None, None, lambda: chip("temp1", "40"), None, None, None]

    def step():
        if not steps:
            pyatspi.Registry.stop()
            return False
        action = steps.pop(0)
        if action:
            action()
        return True

    GLib.timeout_add(1000, step)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-description")

    check("alarm" in heard, "the alarm was announced (heard: %r)" % heard)
    check(heard and heard[-1] == "", "its end was announced too")
    check(heard.count("alarm") == 1, "a standing alarm is announced once, not every tick")
    hot = label_named(app, r"Thermo1: 40\.00°C")
    check(hot is not None and hot.description == "", "the label is back to no alarm")
finally:
    program.terminate()
    program.wait(timeout=30)

sys.exit(1 if failures else 0)
