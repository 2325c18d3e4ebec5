#!/usr/bin/python3
"""The page benchmark in WebKitGTK, the palette's own engine: loads the palette page from the
build's bundle into a WebKit view in an X session and types the queries of page-timing.js
key by key, reporting per key how long the page was blocked and how long until the index had
answered. Run with bench/page.sh --webkit."""
import json
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

PAGE_DIR = os.environ["PAGE_DIR"]
ROUNDS = int(os.environ.get("ROUNDS", "5"))
TIMING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-timing.js")


def percentile(values, p):
    return values[min(len(values) - 1, len(values) * p // 100)]


def figures(values):
    values = sorted(values)
    return (f"median {percentile(values, 50):.2f} ms, p95 {percentile(values, 95):.2f} ms, "
            f"max {values[-1]:.2f} ms")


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


def main():
    page = Page()
    with open(TIMING, encoding="utf-8") as script:
        page.call(script.read() + "\nreturn true;")
    page.call("await new Promise((done) => Catalog.load(done)); return true;")
    idle = page.call("return await self.benchIdleGaps();")
    print(f"idle page: p99 gap {percentile(idle, 99):.2f} ms, max {idle[-1]:.2f} ms")
    all_blocks, all_handlers, all_answers = [], [], []
    for query in page.call("return self.benchQueries;"):
        blocks, handlers, answers = [], [], []
        for _ in range(ROUNDS):
            timed = page.call("return await self.benchTypeTimed(text);", text=query)
            blocks += timed["blocks"]
            handlers += timed["handlers"]
            answers += timed["answers"]
        all_blocks += blocks
        all_handlers += handlers
        all_answers += answers
        print(f"{json.dumps(query):28} blocked {figures(blocks)} (handler {figures(handlers)}); "
              f"answered {figures(answers)}")
    print(f"all keys: page blocked {figures(all_blocks)} per key (budget 16 ms)")
    print(f"all keys: input handler {figures(all_handlers)} of that")
    print(f"all keys: index answered {figures(all_answers)} after the key")
    sys.exit(1 if max(all_blocks) > 16 else 0)


if __name__ == "__main__":
    main()
