import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

const current = paletteForEachTest();

// What the palette's own groups show, leaving out the matches from the index below them.
const shownLabels = () =>
  current().page.evaluate(() =>
    [...document.querySelectorAll("#groups .fixed .entry")].filter((b) => b.checkVisibility()).map((b) => b.ariaLabel),
  );
const allEntries = () => current().page.locator("#groups .fixed .entry").count();

describe("the search field filters the palette's own groups as one types", () => {
  const cases = [
    // The whole name first, then one with the word, then one with the word inside another.
    [
      "a German name, any case",
      "schwa",
      ["Schwa, U+0259", "r-gefärbtes Schwa, U+025A", "Tiefschwa (gedrehtes a), U+0250"],
    ],
    ["a code point", "U+0259", ["Schwa, U+0259"]],
    ["a code point in lower case without zeros", "u+259", ["Schwa, U+0259"]],
    ["bare hex digits", "0259", ["Schwa, U+0259"]],
    ["a code point's prefix before its first digit", "U+", []],
    ["the character itself", "ŋ", ["Eng (ng-Laut), U+014B"]],
    ["a code point of a pair", "U+27E8", ["spitze Klammern, U+27E8 U+27E9"]],
    [
      "a name with an umlaut, any case",
      "GESCHÜTZT",
      [
        "geschützter Bindestrich, U+2011",
        "geschütztes Leerzeichen, U+00A0",
        "schmales geschütztes Leerzeichen, U+202F",
      ],
    ],
    [
      "a code point prefix",
      "U+21D",
      [
        "Doppelpfeil nach rechts (daraus folgt), U+21D2",
        "Doppelpfeil nach links, U+21D0",
        "Doppelpfeil nach links und rechts (genau dann), U+21D4",
      ],
    ],
  ];
  for (const [kind, query, expected] of cases) {
    test(kind, async () => {
      await current().query(query);
      assert.deepEqual(await shownLabels(), expected);
    });
  }
});

// Enter waits for the index's answer to what has been typed, and inserts one entry.
test("Enter inserts the first match, and the field keeps its query", async () => {
  await current().search.fill("schwa");
  await current().search.press("Enter");
  assert.deepEqual(await current().nthPost(1), { text: "ə" });
  assert.equal(await current().search.inputValue(), "schwa");
  await current().search.fill("eckige");
  await current().search.press("Enter");
  assert.deepEqual(await current().nthPost(2), { open: "[", close: "]" });
  await current().query("eckige");
  assert.equal((await current().posted()).length, 2);
});

test("while searching only matching groups, from the top, and no recent row show", async () => {
  await current().entry("a Umlaut, U+00E4").click();
  const main = current().page.locator("main");
  await main.evaluate((node) => node.scrollTo(0, node.scrollHeight));
  // Many matches, so the list could have stayed scrolled down.
  await current().search.fill("e");
  assert.equal(await main.evaluate((node) => node.scrollTop), 0);
  await current().query("pfeil nach links");
  const headings = current().page.locator("main h2");
  assert.deepEqual(await headings.filter({ visible: true }).allInnerTexts(), [
    "Mathematik und Pfeile",
    "Weitere Treffer",
  ]);
  await current().search.press("Escape");
  assert.equal(await current().search.inputValue(), "");
  assert.ok(await current().recentRow().isVisible());
  assert.equal((await shownLabels()).length, await allEntries());
});

test("a query without match says so, and Enter then sends nothing", async () => {
  await current().query("xyzzy");
  assert.ok(await current().page.getByText("Keine Treffer").isVisible());
  await current().search.press("Enter");
  assert.deepEqual(await current().posted(), []);
});

test("a query left behind is gone when the palette comes back", async () => {
  await current().search.fill("pfeil");
  // The view reports the palette hidden and shown again.
  await current().page.evaluate(() => {
    for (const state of ["hidden", "visible"]) {
      Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }
  });
  assert.equal(await current().search.inputValue(), "");
  assert.equal((await shownLabels()).length, await allEntries());
});
