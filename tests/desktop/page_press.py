#!/usr/bin/python3
# Presses the palette page's entry button with the given name once the page shows it, as
# assistive technology does (AT-SPI): the page gets its click once it is loaded, whenever the
# compositor lets no pointer reach it. Exits 1 when no such button appears before the deadline.
# Usage: page_press.py PID SECONDS NAME (the entry's name, without its code points)
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def button(node, name, depth=0):
    if node is None:  # a child that went while the page changed
        return None
    label = node.get_name() or ""
    # Pairs are toggle buttons: pressed while their wrap stays open.
    if node.get_role_name() in ("push button", "toggle button") and (label == name or label.startswith(name + ", U+")):
        return node
    for i in range(node.get_child_count()) if depth < 16 else []:
        found = button(node.get_child_at_index(i), name, depth + 1)
        if found:
            return found
    return None


def find(pid, name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_process_id() == pid:
            return button(app, name)
    return None


def main():
    pid, seconds, name = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            entry = find(pid, name)
            if entry:
                entry.do_action(0)
                return 0
        except gi.repository.GLib.Error:
            pass  # the page changed under the walk: look again
        time.sleep(0.05)
    print("no button %r" % name, file=sys.stderr)
    return 1


sys.exit(main())
