#!/usr/bin/python3
"""A month kept by keyboard alone while Orca listens, and what Orca said compared with what must be heard.

Orca runs with its speech going to speech-dispatcher's dummy output; every utterance lands in Orca's debug
file as a "SPEECH OUTPUT" line, read as it comes. The walk (WALK below, with what must be heard after each
step): pick March, add an expense with a refused character in its amount, an unknown item, change an amount,
the listing (its items, totals and balance), save to March, the year view. Every step waits for what Orca
says, never a fixed time.

    speech.py PROGRAM DEFAULT_BUDGET
Run under xvfb-run and dbus-run-session; exits 77 (skipped) when Orca or the accessibility tools are missing.
KLUNK_SPEECH_KEEP=FILE keeps all that was said in FILE.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
from klunk_session import (LAUNCHER, children, key, on_fail, require, start_accessibility_bus, start_program,
                           stop_children, type_text, wait_for)

# What must be heard, in the order of the walk: the keys that lead to each, then the phrase heard after them.
# Each phrase must come after the one before it.
WALK = [
    ([], "Registry Updated"),                      # the first run's box
    (["Return"], "January"),                       # the month menu
    (["Down"], "February"),
    (["Down"], "March"),
    (["Return"], "You have selected mar"),         # the confirmation box
    (["alt+y"], "Do you wish to do a Monthly budget?"),
    (["alt+y", "+Tab"], "One more expense"),       # the first button, once the main screen takes keys
    (["space"], "Enter Name of expense"),          # the questions
    ([":Milk", "Return"], "Enter Amount of expense"),
    ([":x"], "Refused, amount cleared"),           # a refused character: heard as a refusal
    ([":2.50", "Return"], "Milk added, 2.50"),     # the result
    (["Tab"], "Change an amount"),
    (["space"], "Enter Name of Item to Change"),
    ([":Bread", "Return"], "NoSuch Item!"),        # an unknown item
    (["space"], "Enter Name of Item to Change"),
    ([":Milk", "Return"], "Enter Amount of Expense To Change"),
    ([":3", "Return"], "Milk changed, 3.00"),
    (["Tab"], "List on screen"),
    (["Return"], "Milk 3.00"),                     # the listing's lines: the item,
    ([], "Expenses Total"),                        # the totals
    ([], "Current Balance is"),                    # and the balance
    (["Escape"], "List on screen"),                # back on the main screen
    (["Tab", "Tab", "Tab", "Tab", "Tab", "Tab"], "Save"),
    (["Return"], "January"),
    (["Down", "Down"], "March"),
    (["Return"], "You have selected mar"),
    (["alt+y"], "Do you wish to save a Monthly budget?"),
    (["alt+y"], "Saved as fenwix.mar"),            # the result of saving
    (["alt+y"], "at a Glance"),                    # the year view: its title,
    ([], "Month Income Expenses Balance"),         # its columns,
    ([], "MAR"),                                   # its months
]

if len(sys.argv) != 3:
    sys.exit(__doc__)
program, default_budget = map(os.path.abspath, sys.argv[1:3])
require(LAUNCHER, "xdotool", "dbus-send", "orca")

work = tempfile.mkdtemp(prefix="klunk-speech-")
orca_log = os.path.join(work, "orca.log")

SPOKEN = re.compile(r"^[0-9:.]+ - SPEECH OUTPUT: '(.*)'")


def said():
    """Every utterance so far, in order."""
    try:
        with open(orca_log, errors="replace") as f:
            return [m.group(1) for m in map(SPOKEN.match, f) if m]
    except FileNotFoundError:
        return []


def keep_said():
    keep = os.environ.get("KLUNK_SPEECH_KEEP")
    if keep:
        shutil.copy(orca_log, keep)


def show_said():
    print("--- Orca said:")
    for line in said():
        print("  ", line)
    keep_said()


on_fail.append(show_said)


# Where the last phrase heard ended: the utterance and the place in it (one utterance may say a whole page).
heard_upto = (0, 0)


def hear(phrase, timeout=20.0):
    """Waits until Orca says `phrase` after the phrase heard last."""
    global heard_upto

    def found():
        global heard_upto
        lines = said()
        line, at = heard_upto
        for i in range(line, len(lines)):
            where = lines[i].find(phrase, at if i == line else 0)
            if where >= 0:
                heard_upto = (i, where + len(phrase))
                return True
        return False

    wait_for(f"{phrase!r} heard (heard last: {said()[max(0, heard_upto[0] - 2):][:8]})", found, timeout)


def heard_soon(phrase, seconds):
    """Whether `phrase` is heard after what was heard last within `seconds` (it is not taken)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if any(phrase in line for line in said()[heard_upto[0] + 1:]):
            return True
        time.sleep(0.1)
    return False


# The accessibility bus, then Orca on it.
start_accessibility_bus()

# Orca opens its debug file block-buffered: its customization file, read at start, makes it line-buffered.
orca_home = os.path.join(work, "orca-home")
os.makedirs(os.path.join(orca_home, "data", "orca"))
with open(os.path.join(orca_home, "data", "orca", "orca-customizations.py"), "w") as f:
    f.write("import orca.debug\nif orca.debug.debugFile:\n    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
orca_env = dict(os.environ, HOME=orca_home, XDG_DATA_HOME=os.path.join(orca_home, "data"),
                XDG_CONFIG_HOME=os.path.join(orca_home, "config"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
children.append(subprocess.Popen(["orca", "--replace", f"--debug-file={orca_log}"], env=orca_env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
wait_for("Orca", lambda: any("Screen reader on" in line for line in said()), 60)

start_program(program, default_budget, os.path.join(work, "home"))

# Keys: ":text" is typed; "+key" is pressed again every few seconds until the phrase is heard (a key that came
# before the program took keys is lost).
for keys, phrase in WALK:
    again = None
    for k in keys:
        if k.startswith(":"):
            type_text(k[1:], delay_ms=80)
        elif k.startswith("+"):
            again = k[1:]
        else:
            key(k)
    if again:
        for _ in range(20):
            key(again)
            if heard_soon(phrase, 3):
                break
    hear(phrase, 60 if phrase == "Registry Updated" else 20)

show_said()
stop_children()
print("PASS")
