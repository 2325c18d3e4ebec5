#!/usr/bin/python3
# Whether a window of the process is on screen, as assistive technology sees it (AT-SPI): on
# Wayland no other client can tell, and a layer surface is no window of the compositor's tree.
# Usage: page_shown.py PID
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def shown(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_process_id() == pid:
            for j in range(app.get_child_count()):
                window = app.get_child_at_index(j)
                if window and window.get_state_set().contains(Atspi.StateType.SHOWING):
                    return True
    return False


sys.exit(0 if shown(int(sys.argv[1])) else 1)
