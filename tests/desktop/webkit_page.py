"""The palette page from the build's bundle ($PAGE_DIR) in a WebKit view, WebKitGTK being the
palette's own engine, with stand-ins for the application's message handlers; for the page's
benchmark and its tests in WebKit. Needs an X session."""
import json
import os

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

PAGE_DIR = os.environ["PAGE_DIR"]


class Page:
    """The palette page in a WebKit view, with stand-ins for the application's handlers."""

    def __init__(self):
        content = WebKit2.UserContentManager()
        for name in ("tas", "tastovaPanelFocus"):
            content.register_script_message_handler(name)
        self.view = WebKit2.WebView.new_with_user_content_manager(content)
        self.view.get_settings().set_allow_file_access_from_file_urls(True)
        window = Gtk.Window(default_width=360, default_height=620)
        window.add(self.view)
        window.show_all()
        self.view.connect("load-changed", self._loaded)
        self.view.load_uri(GLib.filename_to_uri(os.path.join(PAGE_DIR, "taskpane.html")))
        Gtk.main()

    def _loaded(self, _view, event):
        if event == WebKit2.LoadEvent.FINISHED:
            Gtk.main_quit()

    def call(self, body, **arguments):
        """The JSON of what the async function `body` returns, given `arguments`."""
        result = {}

        def finished(view, task):
            result["value"] = view.call_async_javascript_function_finish(task).to_json(0)
            Gtk.main_quit()

        variant = GLib.Variant("a{sv}", {k: GLib.Variant("s", v) for k, v in arguments.items()})
        self.view.call_async_javascript_function(body, -1, variant, None, None, None, finished)
        Gtk.main()
        return json.loads(result["value"]) if result["value"] else None
