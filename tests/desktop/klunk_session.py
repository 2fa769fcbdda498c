"""What the sessions that drive the built program by keyboard share: the processes they start and stop, failing,
waiting for a state (never a fixed time), the accessibility bus, the program in a fresh home folder, and the keys.

Imported by tests/desktop/speech.py (beside it) and tests/shell/accessibility_session.py (which puts this folder
on its path); both run under xvfb-run and dbus-run-session.
"""

import os
import shutil
import subprocess
import sys
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Every process started, stopped in reverse order at the end or at a failure.
children = []
# Called in turn when a session fails, before its processes stop: each shows what was seen (said, a tree).
on_fail = []
# Called between two looks of wait_for: what must run while the session waits (delivering events).
between_looks = []


def require(*tools):
    """Exits as skipped unless each tool (a path, or a program on PATH) is there."""
    for tool in tools:
        path = tool if os.path.isabs(tool) else shutil.which(tool)
        if not path or not os.path.exists(path):
            print(f"SKIP: {tool} is missing")
            sys.exit(SKIP)


def stop_children():
    for child in reversed(children):
        if child.poll() is None:
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()


def skip(message):
    print("SKIP:", message)
    stop_children()
    sys.exit(SKIP)


def fail(message):
    print("FAIL:", message)
    for show in on_fail:
        try:
            show()
        except Exception as e:  # what is shown must not hide the failure
            print(f"(could not show what was seen: {e})")
    stop_children()
    sys.exit(1)


def wait_for(what, check, timeout=30.0):
    """Looks with `check` until it gives something true, and gives that; fails naming `what` after `timeout`
    seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            got = check()
        except Exception:  # a window or an object that went away while it was read
            got = None
        if got:
            return got
        if time.monotonic() > deadline:
            fail(f"no {what} within {timeout:.0f} s")
        time.sleep(0.1)
        for run in between_looks:
            run()


def start_accessibility_bus():
    """The accessibility bus on the session bus, answering before this returns."""
    children.append(subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
    wait_for("accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0)


def start_program(program, default_budget, home):
    """The program as a fresh user starts it in `home` (made if missing), with the default budget laid in, on the
    X server, telling the accessibility bus, at factor 1. Its output goes to run.log in `home`."""
    os.makedirs(home, exist_ok=True)
    shutil.copy(default_budget, os.path.join(home, "fenwix.dat"))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", LANG="C.UTF-8", QT_ACCESSIBILITY="1")
    env.pop("QT_SCALE_FACTOR", None)
    log = open(os.path.join(home, "run.log"), "w")
    process = subprocess.Popen([program], cwd=home, env=env, stdout=log, stderr=subprocess.STDOUT)
    children.append(process)
    return process


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text, delay_ms=50):
    subprocess.run(["xdotool", "type", "--delay", str(delay_ms), text], check=True)
