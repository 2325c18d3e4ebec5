import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { paletteForAllTests, paletteForEachTest } from "./support/palette.js";

describe("the search reaches every character by its names, German or English", () => {
  // The queries only read the palette: one answers them all.
  const current = paletteForAllTests();
  // Query, characters it must find, among the first `within` shown, and characters it must not.
  const cases = [
    ["Herz", ["❤️", "💘"], 20, ["H"]],
    ["lachen", ["😂", "🤣"], 5, []],
    ["Pfeil nach links", ["←", "⬅️"], 6, ["→"]],
    ["flagge: deutschland", ["🇩🇪"], 1, ["🇦🇹"]],
    ["daumen hoch mittlere", ["👍🏽"], 1, ["👍🏿"]],
    ["omega", ["ω", "Ω"], 5, ["o", "O"]],
    ["smile", ["⌣"], 1, []],
    ["greek small letter alpha", ["α"], 1, ["β"]],
    ["arrow", ["→", "←"], 10, ["\u202F"]],
    ["U+1F600", ["😀"], 1, []],
    ["cjk unified ideograph-4e00", ["一"], 1, []],
    ["U+4E00", ["一"], 1, []],
    // Hangul syllables are named by rule from their jamo.
    ["hangul syllable ga", ["\uAC00", "\uAC01"], 2, []],
    ["pwilh", ["\uD4DB"], 1, ["\uD4DA"]],
    ["hangul syllable gyeoss", ["\uACBC"], 1, ["\uAC00"]],
    ["U+AC00", ["\uAC00"], 1, []],
    ["\uD4DB", ["\uD4DB"], 1, []],
    ["😀", ["😀"], 1, []],
    ["zero width joiner", ["\u200D"], 2, []],
    // Short words count only where a word starts: "ab" is no part of "Krabbe". Emoji named
    // "AB" itself come before the word's starts.
    ["ab", ["¶"], 60, ["🦀"]],
  ];
  for (const [query, wanted, within, unwanted] of cases) {
    test(query, async () => {
      await current().query(query);
      const shown = await current().shownTexts();
      for (const text of wanted) {
        const at = shown.indexOf(text);
        assert.ok(at >= 0 && at < within, `${query}: ${text} at ${at}, not among the first ${within}`);
      }
      for (const text of unwanted) assert.ok(!shown.includes(text), `${query}: ${text} shown`);
    });
  }
});

describe("the index in use", () => {
  const current = paletteForEachTest();

  test("the palette's own entries and the recent ones come before the rest of the index", async () => {
    await current().query("pfeil nach rechts");
    const first = (await current().shownTexts())[0];
    assert.equal(first, "→", "the curated arrow first");
    // An entry of the index used once leads the index's matches from then on.
    await current().query("doppelpfeil nach rechts");
    const before = await current().page.$$eval("#results .entry .glyph", (glyphs) => glyphs.map((g) => g.textContent));
    const used = before.find((text) => ![...text].includes("\uFE0F"));
    await current().page.locator("#results .entry").filter({ hasText: used }).first().click();
    await current().query("");
    await current().query("doppelpfeil nach rechts");
    const after = await current().page.locator("#results .entry").first().getAttribute("aria-label");
    assert.ok(after.endsWith(`U+${used.codePointAt(0).toString(16).toUpperCase()}`), `${after} leads after use`);
  });

  test("the index loads in a worker of its own, only when the search is first wanted", async () => {
    const { page } = current();
    assert.deepEqual(page.workers(), [], "no worker before the search is wanted");
    const started = page.waitForEvent("worker");
    await current().search.focus();
    await started;
    await page.waitForFunction(() => Catalog.loaded());
    assert.equal(await page.evaluate(() => typeof IndexSearch), "undefined", "the page itself holds no index");
  });

  // Names the groups' own German names do not have: the index's, English among them.
  test("the groups show the entries the index names within the key, not when its answer comes", async () => {
    const { page } = current();
    const groupsShow = (label) =>
      page.evaluate(
        (wanted) =>
          [...document.querySelectorAll("#groups .fixed .entry")].some(
            (b) => b.ariaLabel === wanted && b.checkVisibility(),
          ),
        label,
      );
    // A key before the index has arrived: its names come with the answer.
    await current().query("rightwards arrow");
    assert.ok(await groupsShow("Pfeil nach rechts, U+2192"), "the first key's answer names the curated arrow");
    await page.waitForFunction(() => Catalog.loaded());
    const cases = [
      ["rightwards arrow", "Pfeil nach rechts, U+2192"],
      ["latin small letter schwa", "Schwa, U+0259"],
      ["no-break space", "geschütztes Leerzeichen, U+00A0"],
    ];
    for (const [query, label] of cases) {
      const { atKey, answered } = await page.evaluate(async (text) => {
        const shown = () =>
          [...document.querySelectorAll("#groups .fixed .entry")]
            .filter((b) => b.checkVisibility())
            .map((b) => b.ariaLabel);
        const search = document.getElementById("search");
        search.value = text;
        search.dispatchEvent(new Event("input"));
        const atKey = shown();
        await new Promise((done) => Results.whenSettled(done));
        return { atKey, answered: shown() };
      }, query);
      assert.ok(atKey.includes(label), `${query}: ${label} not shown at the key`);
      assert.deepEqual(atKey, answered, `${query}: the answer changed the groups`);
    }
  });

  test("a key that leaves the index's matches as they were keeps their buttons", async () => {
    const { page } = current();
    await current().query("Herz in Flammen");
    await page.evaluate(() => (document.querySelector("#results .entry").kept = true));
    await current().query("Herz in Flammen ");
    assert.equal(await page.evaluate(() => document.querySelector("#results .entry").kept), true);
  });

  test("results show each its German name and code points, and insert what they show", async () => {
    await current().query("Herz in Flammen");
    const entry = current().entry("Herz in Flammen, U+2764 U+FE0F U+200D U+1F525");
    assert.equal(await entry.getAttribute("title"), "Herz in Flammen, U+2764 U+FE0F U+200D U+1F525");
    await entry.hover();
    assert.match(
      await current().page.locator("#info").innerText(),
      /Herz in Flammen · U\+2764 U\+FE0F U\+200D U\+1F525/,
    );
    await entry.click();
    assert.deepEqual(await current().posted(), [{ text: "\u2764\uFE0F\u200D\u{1F525}" }]);
  });

  test("Enter inserts a whole emoji sequence found by name, skin tone and all", async () => {
    await current().query("Daumen hoch: mittlere Hautfarbe");
    await current().search.press("Enter");
    assert.deepEqual(await current().posted(), [{ text: "👍🏽" }]);
    await current().query("Flagge: Deutschland");
    await current().search.press("Enter");
    assert.deepEqual((await current().posted()).at(-1), { text: "🇩🇪" });
  });

  test("the emoji group fills once it comes into view, in CLDR's order, and its entries insert whole", async () => {
    const group = current().page.getByRole("region", { name: "Emoji" });
    assert.equal(await group.locator(".entry").count(), 0, "no emoji before they are wanted");
    await group.scrollIntoViewIfNeeded();
    await current().page.waitForFunction(() => document.querySelectorAll("#emoji .entry").length > 1000);
    assert.equal(await group.locator(".entry").first().getAttribute("aria-label"), "grinsendes Gesicht, U+1F600");
    const labels = await group.locator(".entry").evaluateAll((bs) => bs.map((b) => b.ariaLabel));
    assert.ok(!labels.some((label) => label.includes("Hautfarbe,")), "skin tones only through the search");
    await current().entry("Flagge: Deutschland, U+1F1E9 U+1F1EA").click();
    assert.deepEqual(await current().posted(), [{ text: "🇩🇪" }]);
  });

  test("only the latest query is answered: one that a newer query overtook never shows", async () => {
    const answered = await current().page.evaluate(
      () =>
        new Promise((done) => {
          const got = [];
          Catalog.find("U+1F600", {}, () => got.push("U+1F600"));
          // The worker answers in order: had the first query been answered, it would be in by now.
          Catalog.find("herz", {}, ({ entries }) => {
            const texts = entries.map((entry) => entry.text);
            done([...got, texts.includes("💘"), texts.includes("😀")]);
          });
        }),
    );
    assert.deepEqual(answered, [true, false], "the answer to the newer query, and only that");
  });

  test("the index goes with its worker while the palette is away, and comes back with the next search", async () => {
    const { page } = current();
    await current().query("herz");
    const [worker] = page.workers();
    const gone = new Promise((done) => worker.once("close", done));
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await gone;
    assert.equal(await page.evaluate(() => Catalog.loaded()), false);
    await current().query("herz");
    assert.ok((await current().shownTexts()).includes("💘"), "found again after the palette came back");
  });
});
