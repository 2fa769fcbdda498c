#!/usr/bin/python3
"""The built program as a screen-reader user meets it, on a private X server with an accessibility bus.

Reads the accessibility tree of the month menu and of the main screen and checks the names, then keeps a
whole month by keyboard alone: picks March, adds an expense, lists the budget, saves it to March, and compares
the saved file byte for byte. Every step waits for a state (a focus, a name, a window), never a fixed time.

    accessibility_session.py PROGRAM DEFAULT_BUDGET EXPECTED_SAVED_FILE
Run under xvfb-run and dbus-run-session; exits 77 (skipped) when the accessibility tools are missing.
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from klunk_session import (LAUNCHER, between_looks, fail, key, on_fail, require, skip, start_accessibility_bus,
                           start_program, stop_children, type_text, wait_for)

if len(sys.argv) != 4:
    sys.exit(__doc__)
program, default_budget, expected_file = sys.argv[1:4]
require(LAUNCHER, "xdotool", "dbus-send")


def pump():
    """Delivers the accessibility events that have come (pyatspi hands them over from GLib's main loop)."""
    if "pyatspi" not in sys.modules:
        return
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


between_looks.append(pump)

# The accessibility bus, and the registry that pyatspi asks.
start_accessibility_bus()
try:
    import pyatspi
except ImportError:
    skip("python3-pyatspi is missing")

home = tempfile.mkdtemp(prefix="klunk-a11y-")
app_process = start_program(program, default_budget, home)


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == app_process.pid:
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    return node.getState()


def showing(node):
    s = states(node)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def find(role, name=None, contains=None, only_showing=True):
    app = the_app()
    if app is None:
        return None
    for node, _ in walk(app):
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if contains is not None and contains not in node.name and contains not in text_of(node):
            continue
        if only_showing and not showing(node):
            continue
        return node
    return None


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def focused():
    app = the_app()
    for node, _ in walk(app):
        if states(node).contains(pyatspi.STATE_FOCUSED) and showing(node):
            return node
    return None


def focused_name():
    node = focused()
    return node.name if node is not None else None


def dump(title):
    print(f"--- accessibility tree: {title}")
    for node, depth in walk(the_app()):
        if node.getRoleName() in ("filler", "panel") and not node.name:
            continue
        if not showing(node) and depth > 1 and not os.environ.get("KLUNK_DUMP_ALL"):
            continue
        description = f" ({node.description})" if node.description else ""
        print("  " * depth + f"[{node.getRoleName()}] {node.name!r}{description}")


on_fail.append(lambda: dump("at the failure"))


def wait_focus(name, timeout=30.0):
    wait_for(f"focus on {name!r} (it is on {focused_name()!r})", lambda: focused_name() == name, timeout)


def answer(contains, keys):
    """Waits for the message box whose text holds `contains` and answers it with `keys`."""
    box = wait_for(f"message box saying {contains!r}", lambda: find("label", contains=contains))
    key(*keys)
    wait_for(f"message box {contains!r} to go", lambda: not find("label", contains=contains))
    return box


def check_names(expected, role, title):
    missing = [name for name in expected if find(role, name) is None]
    if missing:
        dump(title)
        fail(f"{title}: no {role} named {missing}")


# Heard when the entry box's name changes with the question.
heard = []


def on_name_change(event):
    if event.source is not None and event.source.getRoleName() in ("text", "entry"):
        heard.append(event.source.name)


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")


wait_for("the program on the accessibility bus", the_app)

# The first run records the home folder and says so.
answer("Registry Updated", ["Return"])

# The month menu.
wait_for("month menu", lambda: find("panel", "File for Month of..?"))
months = ["January", "July", "February", "August", "March", "September", "April", "October", "May", "November",
          "June", "December", "Default, monthly or spend-down", "Default file fenwix.dat"]
check_names(months, "push button", "month menu")
menu = find("panel", "File for Month of..?")
names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
if names != months:
    fail(f"the month menu reads {names}")
for i in range(menu.childCount):
    place = menu.getChildAtIndex(i)
    actions = place.queryAction()
    if "Press" not in [actions.getName(a) for a in range(actions.nActions)]:
        fail(f"{place.name}: no press action")
dump("month menu")
wait_focus("January")

# Keyboard alone from here: March, a monthly budget.
key("Down")
wait_focus("February")
key("Down")
wait_focus("March")
key("Return")
answer("You have selected mar", ["alt+y"])
answer("Do you wish to do a Monthly budget?", ["alt+y"])

# The main screen.
buttons = ["One more expense", "Change an amount", "List on screen", "Enter the expense list", "Pie graph",
           "New budget", "Print", "Remove an item", "Save", "About", "Show", "Files", "Calculator"]
wait_for("main screen", lambda: find("push button", "Save") and states(find("push button", "Save")).contains(
    pyatspi.STATE_SENSITIVE), 60)
check_names(buttons, "push button", "main screen")
check_names(["Sounds"], "panel", "main screen")
check_names(["on", "off"], "radio button", "main screen")
sounds = find("panel", "Sounds")
parts = [sounds.getChildAtIndex(i).name for i in range(sounds.childCount)]
if parts[-2:] != ["on", "off"]:
    fail(f"the Sounds group holds {parts}")
dump("main screen")
if find("push button", "January") is not None:
    fail("the month menu's places outlive the menu")

# One more expense: Tab to it, Space, then the two questions.
key("Tab")
wait_focus("One more expense")
key("space")
wait_focus("Enter Name of expense")
type_text("Milk")
key("Return")
wait_focus("Enter Amount of expense")
type_text("2.50")
key("Return")
wait_focus("One more expense")
pump()
for question in ("Enter Name of expense", "Enter Amount of expense"):
    wait_for(f"the entry box's new name {question!r} told (heard {heard})", lambda: question in heard, 10)

# The listing, and Esc back.
key("Tab")
key("Tab")
wait_focus("List on screen")
key("Return")
wait_for("listing window", lambda: find("frame", "KLUNK: listing"))
key("Escape")
wait_for("main screen after the listing", lambda: find("push button", "Save"))
wait_focus("List on screen")

# Save to March.
for _ in range(6):
    key("Tab")
wait_focus("Save")
key("Return")
wait_focus("January")
key("Down")
key("Down")
wait_focus("March")
key("Return")
answer("You have selected mar", ["alt+y"])
answer("Do you wish to save a Monthly budget?", ["alt+y"])
saved = os.path.join(home, "fenwix.mar")
wait_for("saved file fenwix.mar", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)
wait_focus("Save")

with open(expected_file, "rb") as f:
    expected = f.read()
today = datetime.date.today().strftime("%m-%d-%Y").encode()
with open(saved, "rb") as f:
    got = f.read()
if got != expected.replace(b"@DATE@    ", today):
    print("saved:", got)
    fail("the saved file differs from " + expected_file)

# Esc ends the program: nothing is unsaved.
key("Escape")
try:
    app_process.wait(30)
except subprocess.TimeoutExpired:
    fail("the program did not end on Esc")
stop_children()
shutil.rmtree(home, ignore_errors=True)
print("PASS")
