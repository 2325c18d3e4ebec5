#!/usr/bin/python3
# Waits until the palette's page shows a notice holding each given line, as assistive
# technology reads it (AT-SPI); exits 1 when none does before the deadline.
# Usage: page_notice.py PID SECONDS LINE…
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from page_reader import first_look_done  # noqa: E402


def children(node):
    # A child can go away between the count and the look-up (the web process ending): None.
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def find(node, role, depth=0):
    if node.get_role_name() == role:
        return node
    # The page's document sits a few levels below the window: no need to look deeper.
    for child in children(node) if depth < 8 else []:
        found = find(child, role, depth + 1)
        if found:
            return found
    return None


def text_lines(node):
    lines = []
    if "Text" in node.get_interfaces():
        text = Atspi.Text.get_text(node, 0, -1).replace("\ufffc", "").strip()
        if text:
            lines.append(text)
    for child in children(node):
        lines += text_lines(child)
    return lines


def notice(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            page = find(app, "document web")
            if page:
                first_look_done()
            # The notice's region sits below the search field, inside the page's header.
            region = find(page, "status bar") if page else None
            return text_lines(region) if region else []
    return []


def main():
    pid, seconds, wanted = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
    deadline = time.monotonic() + seconds
    shown = []
    while time.monotonic() < deadline:
        try:
            shown = notice(pid)
        except gi.repository.GLib.Error:
            shown = []  # the page changed under the walk: look again
        if all(any(line in each for each in shown) for line in wanted):
            return 0
        time.sleep(0.05)
    print("notice shown: %r" % shown, file=sys.stderr)
    return 1


sys.exit(main())
