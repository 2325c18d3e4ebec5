#!/usr/bin/python3
"""The page benchmark in WebKitGTK, the palette's own engine: loads the palette page from the
build's bundle into a WebKit view in an X session and types the queries of page-timing.js
key by key, reporting per key how long the page was blocked and how long until the index had
answered. Run with bench/page.sh --webkit."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from webkit_page import Page  # noqa: E402
ROUNDS = int(os.environ.get("ROUNDS", "5"))
TIMING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-timing.js")


def percentile(values, p):
    return values[min(len(values) - 1, len(values) * p // 100)]


def figures(values):
    values = sorted(values)
    return (f"median {percentile(values, 50):.2f} ms, p95 {percentile(values, 95):.2f} ms, "
            f"max {values[-1]:.2f} ms")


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
