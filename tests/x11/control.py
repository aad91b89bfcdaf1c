#!/usr/bin/python3
"""Finds the program's controls through the accessibility interface (AT-SPI), as a screen reader
does: by the title of their window, their role and their name. Waits until the control is on
screen (and in the state asked for), up to a deadline, then prints its centre or nothing:

  control.py [CONDITIONS] centre WINDOW ROLE NAME [ROLE NAME]...   prints "X Y", on the screen
  control.py [CONDITIONS] wait WINDOW ROLE NAME [ROLE NAME]...     only waits
  control.py bus      starts the accessibility bus (before the program, so that it joins it)
  control.py dump     prints everything on screen, for a person writing a test

WINDOW is a regular expression for the window title, NAME one for the control's name (what it
shows, or its accessible name); ROLE is an AT-SPI role name ("push button", "text", "list item",
"combo box", "document web"...). Each further ROLE NAME pair is looked for inside the control found
before it. Only controls on screen count; of several, the first in the window's order is taken.
CONDITIONS:
  --holding TEXT   its text (or name) holds TEXT
  --focused        it has the keyboard focus
  --open           its drop-down list is drawn open
  --loaded         its page has loaded: no longer busy, and with content
  --timeout S      the deadline, 20 seconds unless given
The program must run on the same session bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (and
QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1 for what web views show).
"""
import argparse
import re
import sys
import time

import pyatspi


def has(accessible, state):
    try:
        return accessible.getState().contains(state)
    except Exception:  # gone meanwhile
        return False


def children(accessible):
    try:
        return [child for child in accessible if child is not None]
    except Exception:
        return []


def name_of(accessible):
    try:
        return accessible.name or ""
    except Exception:
        return ""


def role_of(accessible):
    try:
        return accessible.getRoleName()
    except Exception:
        return ""


def windows(title):
    """The program's windows on screen whose title matches the expression."""
    for app in children(pyatspi.Registry.getDesktop(0)):
        for window in children(app):
            if re.search(title, name_of(window)) and has(window, pyatspi.STATE_SHOWING):
                yield window


def controls(root, role, name):
    """The controls on screen inside root with this role and a name matching the expression."""
    for child in children(root):
        if not has(child, pyatspi.STATE_SHOWING):
            continue
        if role_of(child) == role and re.search(name, name_of(child)):
            yield child
        yield from controls(child, role, name)


def find(title, path):
    for window in windows(title):
        found = find_in(window, path)
        if found is not None:
            return found
    return None


def find_in(root, path):
    role, name, rest = path[0], path[1], path[2:]
    for control in controls(root, role, name):
        found = find_in(control, rest) if rest else control
        if found is not None:
            return found
    return None


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return name_of(accessible)


def centre_of(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x + e.width // 2, e.y + e.height // 2) if e.width > 0 and e.height > 0 else None


def until(what, deadline, check):
    """Asks check() every tenth of a second until it answers something, or fails at the deadline."""
    end = time.monotonic() + deadline
    while True:
        try:
            answer = check()
        except Exception:  # a control that went away while it was looked at
            answer = None
        if answer:
            return answer
        if time.monotonic() > end:
            sys.exit(f"control.py: {what} within {deadline:g} s")
        time.sleep(0.1)


def dump(accessible, depth=0):
    try:
        where = "{},{} {}x{}".format(*accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    except Exception:
        where = ""
    hidden = "" if has(accessible, pyatspi.STATE_SHOWING) else " (hidden)"
    print(f"{'  ' * depth}[{role_of(accessible)}] {name_of(accessible)!r} {where}{hidden}")
    for child in children(accessible):
        dump(child, depth + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("--holding")
    parser.add_argument("--focused", action="store_true")
    parser.add_argument("--open", action="store_true")
    parser.add_argument("--loaded", action="store_true")
    parser.add_argument("command", choices=["centre", "wait", "bus", "dump"])
    parser.add_argument("window", nargs="?")
    parser.add_argument("path", nargs="*", help="ROLE NAME pairs")
    options = parser.parse_intermixed_args()

    if options.command == "bus":
        pyatspi.Registry.getDesktop(0).childCount  # the first question brings the bus and registry up
        return
    if options.command == "dump":
        for app in children(pyatspi.Registry.getDesktop(0)):
            dump(app)
        return
    path = options.path
    if options.window is None or not path or len(path) % 2:
        parser.error("a window and ROLE NAME pairs are needed")

    def ready():
        control = find(options.window, path)
        if control is None:
            return None
        if options.holding is not None and options.holding not in text_of(control):
            return None
        if options.focused and not has(control, pyatspi.STATE_FOCUSED):
            return None
        if options.open and not any(role_of(child) == "list" and has(child, pyatspi.STATE_SHOWING)
                                    for child in children(control)):
            return None
        if options.loaded and (has(control, pyatspi.STATE_BUSY) or not children(control)):
            return None
        return centre_of(control)

    conditions = " ".join(f"--{name}" + (f" \"{value}\"" if isinstance(value, str) else "")
                          for name, value in vars(options).items()
                          if name in ("holding", "focused", "open", "loaded") and value)
    what = f"no {' '.join(path)} ({conditions or 'on screen'}) in the window \"{options.window}\""
    x, y = until(what, options.timeout, ready)
    if options.command == "centre":
        print(x, y)


if __name__ == "__main__":
    main()
