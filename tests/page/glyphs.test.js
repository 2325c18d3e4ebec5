import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";
import { paletteForAllTests } from "./support/palette.js";

// Every code point some installed font has a glyph for, as fontconfig tells the engine when
// it looks for a font to draw a character with; one it lacks is drawn as an empty box.
const drawable = () => {
  const covered = [];
  const charsets = execFileSync("fc-list", ["--format", "%{charset}\n"], { encoding: "utf8" });
  for (const range of charsets.split(/\s+/).filter(Boolean)) {
    const [first, last = first] = range.split("-").map((hex) => parseInt(hex, 16));
    covered.push([first, last]);
  }
  return (point) => covered.some(([first, last]) => point >= first && point <= last);
};

// Code points drawn as nothing of their own: joiners, variation and tag selectors are drawn
// by the emoji font as part of the sequence around them.
const partOfSequence = (point) =>
  point === 0x200c ||
  point === 0x200d ||
  (point >= 0xfe00 && point <= 0xfe0f) ||
  (point >= 0xe0020 && point <= 0xe007f);

const boxes = (texts, has) =>
  [...new Set(texts.flatMap((text) => [...text]))]
    .map((character) => character.codePointAt(0))
    .filter((point) => !partOfSequence(point) && !has(point))
    .map((point) => `${String.fromCodePoint(point)} U+${point.toString(16).toUpperCase()}`);

// The glyphs the buttons under `selector` draw (blanks show their name instead).
const glyphsOf = (page, selector) =>
  page.evaluate(
    (within) => [...document.querySelectorAll(`${within} .glyph`)].map((node) => node.textContent),
    selector,
  );

describe("the characters the palette shows have a font that draws them", () => {
  const current = paletteForAllTests();
  const has = drawable();

  test("every entry of the palette's own groups", async () => {
    const texts = await glyphsOf(current().page, ".group.fixed .entry");
    assert.deepEqual(boxes(texts, has), []);
  });

  // Searches a user makes across scripts and symbols; the first matches of each.
  const queries = [
    "arrow",
    "smile",
    "herz",
    "greek",
    "radical",
    "katakana",
    "balinese letter",
    "linear b",
    "tifinagh",
    "mathematical",
  ];
  for (const query of queries) {
    test(`the matches of "${query}"`, async () => {
      await current().query(query);
      const texts = await glyphsOf(current().page, "#results .entry");
      assert.ok(texts.length > 0, "the search found something");
      assert.deepEqual(boxes(texts, has), []);
    });
  }
});

describe("a match no installed font draws shows its code point, and the list says so once", () => {
  const current = paletteForAllTests();
  const has = drawable();
  // Queries with how many of their first matches no installed font draws here.
  const cases = [
    ["syriac letter", "some"],
    ["syriac letter malayalam", "all"],
    ["arrow", "none"],
  ];
  for (const [query, how] of cases) {
    test(query, async () => {
      await current().query(query);
      const shown = await current()
        .page.locator("#results .entry")
        .evaluateAll((bs) =>
          bs.map((b) => ({ label: b.ariaLabel, undrawn: b.classList.contains("undrawn"), glyph: b.textContent })),
        );
      const wrong = shown.filter(({ label, undrawn }) => {
        const code = /U\+([0-9A-F]+)/.exec(label)[1];
        return undrawn === has(parseInt(code, 16));
      });
      assert.deepEqual(wrong, [], "marked exactly those no font draws");
      const undrawn = shown.filter((entry) => entry.undrawn);
      const share = undrawn.length === 0 ? "none" : undrawn.length === shown.length ? "all" : "some";
      assert.equal(share, how, `${undrawn.length} of ${shown.length} undrawn`);
      for (const { label, glyph } of undrawn) assert.ok(label.includes(`U+${glyph},`) || label.endsWith(`U+${glyph}`));
      const notes = await current().page.locator("#results .undrawn-note").filter({ visible: true }).count();
      assert.equal(notes, undrawn.length > 0 ? 1 : 0);
    });
  }
});
