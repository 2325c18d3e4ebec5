#!/usr/bin/python3
"""The search's table of queries and what each must show first (tests/page/ranking-cases.json)
in WebKitGTK, the palette's engine, as the page tests check it in Chromium. Run in an X
session with PAGE_DIR set to the bundle's page."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webkit_page import Page  # noqa: E402

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "page", "ranking-cases.json")

# What the list shows for the query once the index has answered, as characters from the
# labels' code points.
SHOWN = """
const search = document.getElementById("search");
search.value = query;
search.dispatchEvent(new Event("input"));
await new Promise((done) => Results.whenSettled(done));
return [...document.querySelectorAll("#groups .entry")]
  .filter((button) => button.closest("[hidden]") === null)
  .map((button) => {
    const codes = button.ariaLabel.slice(button.ariaLabel.lastIndexOf(", ") + 2).split(" ");
    return String.fromCodePoint(...codes.map((code) => parseInt(code.slice(2), 16)));
  });
"""


def wrong(case, shown):
    """What is wrong with what the query shows, or None."""
    if not shown or shown[0] != case["first"]:
        return f"{case['query']}: {' '.join(shown[:5])} first, not {case['first']}"
    for text in case.get("following", []):
        if text not in shown[1:case["within"]]:
            return f"{case['query']}: {text} not among the first {case['within']}"
    return None


def main():
    with open(CASES, encoding="utf-8") as cases:
        table = json.load(cases)
    page = Page()
    page.call("await new Promise((done) => Catalog.load(done)); return true;")
    failures = [f for f in (wrong(case, page.call(SHOWN, query=case["query"])) for case in table) if f]
    for failure in failures:
        print(f"FAIL {failure}")
    print(f"page ranking in WebKit: {len(table) - len(failures)} of {len(table)} queries as the table says")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
