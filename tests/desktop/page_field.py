#!/usr/bin/python3
# Waits until the palette page's search field holds the given text, as assistive technology
# reads it (AT-SPI), and with --selected until all of it is selected; exits 1 when it does not
# before the deadline. Reading sends the page no keys, so nothing typed is still on its way
# when a test goes on. With --focus the field first gets the page's focus, as assistive
# technology gives it where no pointer can click. Usage: page_field.py PID SECONDS TEXT
# [--selected] [--focus]
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from page_reader import first_look_done  # noqa: E402


def search_field(node, depth=0):
    if node is None:  # a child that went while the page changed
        return None
    if node.get_role_name() == "entry":
        return node
    for i in range(node.get_child_count()) if depth < 16 else []:
        found = search_field(node.get_child_at_index(i), depth + 1)
        if found:
            return found
    return None


def find(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_process_id() == pid:
            return search_field(app)
    return None


def state(field):
    text = Atspi.Text.get_text(field, 0, -1)
    if Atspi.Text.get_n_selections(field) != 1:
        return text, False
    selected = Atspi.Text.get_selection(field, 0)
    return text, (selected.start_offset, selected.end_offset) == (0, len(text))


def main():
    pid, seconds, wanted = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    selected = "--selected" in sys.argv[4:]
    focus = "--focus" in sys.argv[4:]
    deadline = time.monotonic() + seconds
    seen = None
    while time.monotonic() < deadline:
        try:
            field = find(pid)
            if field and focus:
                focus = not Atspi.Component.grab_focus(field)
            if field and not focus:
                seen = state(field)
                first_look_done()
                if seen[0] == wanted and (seen[1] or not selected):
                    return 0
        except gi.repository.GLib.Error:
            pass  # the page changed under the walk: look again
        time.sleep(0.05)
    print("the search field holds %r (all selected: %s), not %r" % (*(seen or ("?", "?")), wanted),
          file=sys.stderr)
    return 1


sys.exit(main())
