import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { paletteForAllTests } from "./support/palette.js";

// The names German writers use for typographic characters, each a line: code point, tab, name.
const EVERYDAY = new URL("../../resources/index/everyday-names.txt", import.meta.url);
const everydayNames = readFileSync(EVERYDAY, "utf8")
  .split("\n")
  .filter((line) => line.trim() !== "" && !line.startsWith("#"))
  .map((line) => {
    const [code, name] = line.split("\t");
    return [name, String.fromCodePoint(parseInt(code.slice(2), 16))];
  });

describe("the search's order", () => {
  // The queries only read the palette: one answers them all.
  const current = paletteForAllTests();
  const firstShown = async (query) => {
    await current().query(query);
    return current().shownTexts();
  };

  describe("a query shows first what a person means by it", () => {
    // The character itself before every name that holds it, the whole name (English or
    // German) before names that start with it or hold it; word forms and spellings without
    // umlauts reach the same characters. The same table runs in WebKit (desktop tests).
    const cases = JSON.parse(readFileSync(new URL("ranking-cases.json", import.meta.url), "utf8"));
    for (const { query, first, following = [], within = 0 } of cases) {
      test(query, async () => {
        const shown = await firstShown(query);
        assert.equal(shown[0], first, `${query}: ${shown.slice(0, 5).join(" ")}`);
        for (const text of following) {
          const at = shown.indexOf(text);
          assert.ok(at > 0 && at < within, `${query}: ${text} at ${at}, not among the first ${within}`);
        }
      });
    }
  });

  test("the index's matches are called further ones only below a group", async () => {
    const titles = async (query) => {
      await current().query(query);
      return current().page.locator("main h2").filter({ visible: true }).allInnerTexts();
    };
    assert.deepEqual(await titles("smile"), ["Treffer"]);
    assert.deepEqual(await titles("pfeil nach links"), ["Mathematik und Pfeile", "Weitere Treffer"]);
  });

  test("every everyday German name shows its character first", async () => {
    const wrong = [];
    for (const [name, text] of everydayNames) {
      const [first] = await firstShown(name);
      // An emoji's line in the index holds its text with the variation selector.
      if (first?.replace("\uFE0F", "") !== text) wrong.push(`${name}: ${first} before ${text}`);
    }
    assert.deepEqual(wrong, []);
  });
});
