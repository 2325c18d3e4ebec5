#!/usr/bin/python3
# Prints the labels and buttons of the process's open alert or dialog, one a line, as assistive
# technology reads them (AT-SPI). Usage: dialog_text.py PID
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def labels(node, depth=0):
    shown = node.get_role_name() in ("label", "push button") and node.get_name()
    found = [node.get_name()] if shown else []
    for child in children(node) if depth < 10 else []:
        found += labels(child, depth + 1)
    return found


pid = int(sys.argv[1])
for app in children(Atspi.get_desktop(0)):
    if app and app.get_process_id() == pid:
        for window in children(app):
            if window and window.get_role_name() in ("alert", "dialog"):
                print("\n".join(labels(window)))
