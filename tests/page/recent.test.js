import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach, test } from "node:test";
import { launchBrowser, openPalette } from "./support/palette.js";

let browser;
let palette;
before(async () => {
  browser = await launchBrowser();
});
after(() => browser.close());
beforeEach(async () => {
  palette = await openPalette(browser);
});
afterEach(() => palette.close());

const recentLabels = () => palette.recentRow().getByRole("button").evaluateAll((bs) => bs.map((b) => b.ariaLabel));

test("the recent row starts hidden and lists the newest first, each once", async () => {
  assert.equal(await palette.recentRow().count(), 0);
  for (const label of ["Schwa, U+0259", "a Umlaut, U+00E4", "Schwa, U+0259"]) await palette.entry(label).first().click();
  assert.deepEqual(await recentLabels(), ["Schwa, U+0259", "a Umlaut, U+00E4"]);
});

test("the recent row survives a reload, and its entries post as the originals do", async () => {
  await palette.entry("Anführungszeichen, Paar, U+201E U+201C").click();
  await palette.entry("spitze Klammern, U+27E8 U+27E9").click();
  await palette.page.reload();
  assert.deepEqual(await recentLabels(), ["spitze Klammern, U+27E8 U+27E9", "Anführungszeichen, Paar, U+201E U+201C"]);
  const row = palette.recentRow();
  await row.getByRole("button", { name: "Anführungszeichen, Paar, U+201E U+201C" }).click();
  await row.getByRole("button", { name: "spitze Klammern, U+27E8 U+27E9" }).click();
  assert.deepEqual(await palette.posted(), [
    { text: "„“", back: 1 },
    { open: "⟨", close: "⟩" },
  ]);
});

test("the row keeps the eight newest", async () => {
  const labels = await palette.page.locator("#groups .entry").evaluateAll((bs) => bs.slice(0, 10).map((b) => b.ariaLabel));
  for (const label of labels) await palette.entry(label).first().click();
  assert.deepEqual(await recentLabels(), labels.slice(2).reverse());
});

test("stored entries the palette no longer has are left out", async () => {
  await palette.page.evaluate(() => localStorage.setItem("tastova.recent", JSON.stringify(["text:ə", "text:gibt es nicht", 42])));
  await palette.page.reload();
  assert.deepEqual(await recentLabels(), ["Schwa, U+0259"]);
  await palette.page.evaluate(() => localStorage.setItem("tastova.recent", "{kaputt"));
  await palette.page.reload();
  assert.equal(await palette.recentRow().count(), 0);
});
