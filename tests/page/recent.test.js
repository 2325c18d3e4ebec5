import assert from "node:assert/strict";
import { test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

const current = paletteForEachTest();

const recentLabels = () =>
  current()
    .recentEntries()
    .evaluateAll((bs) => bs.map((b) => b.ariaLabel));

test("the recent row starts empty, saying what it is for, and lists the newest first, each once", async () => {
  assert.deepEqual(await recentLabels(), []);
  assert.ok(await current().recentRow().getByText("Hier erscheint").isVisible());
  for (const label of ["Schwa, U+0259", "a Umlaut, U+00E4", "Schwa, U+0259"]) {
    await current().entry(label).first().click();
  }
  assert.deepEqual(await recentLabels(), ["Schwa, U+0259", "a Umlaut, U+00E4"]);
});

test("the recent row survives a reload, and its entries post as the originals do", async () => {
  await current().entry("Anführungszeichen, Paar, U+201E U+201C").click();
  await current().entry("spitze Klammern, U+27E8 U+27E9").click();
  await current().page.reload();
  assert.deepEqual(await recentLabels(), ["spitze Klammern, U+27E8 U+27E9", "Anführungszeichen, Paar, U+201E U+201C"]);
  const row = current().recentRow();
  await row.getByRole("button", { name: "Anführungszeichen, Paar, U+201E U+201C" }).click();
  await row.getByRole("button", { name: "spitze Klammern, U+27E8 U+27E9" }).click();
  assert.deepEqual(await current().posted(), [
    { text: "„“", back: 1 },
    { open: "⟨", close: "⟩" },
  ]);
});

test("the row keeps the eight newest and shows those that fit on its one line", async () => {
  const labels = await current()
    .page.locator("#groups .entry")
    .evaluateAll((bs) => bs.slice(0, 10).map((b) => b.ariaLabel));
  for (const label of labels) await current().entry(label).first().click();
  const stored = await current().page.evaluate(() => JSON.parse(localStorage.getItem("tastova.recent")).length);
  assert.equal(stored, 8);
  const columns = await current()
    .recentRow()
    .locator(".grid")
    .evaluate((grid) => getComputedStyle(grid).gridTemplateColumns.split(" ").length);
  assert.ok(columns >= 6 && columns < 8, `${columns} columns at this width`);
  assert.deepEqual(await recentLabels(), labels.slice(2).reverse().slice(0, columns));
  await current().page.setViewportSize({ width: 600, height: 620 });
  await current().page.waitForFunction(() => document.querySelectorAll("#recent .entry:not([hidden])").length === 8);
  assert.deepEqual(await recentLabels(), labels.slice(2).reverse());
});

test("stored entries the palette no longer has are left out", async () => {
  const stored = JSON.stringify(["text:ə", "text:gibt es nicht", 42]);
  await current().page.evaluate((ids) => localStorage.setItem("tastova.recent", ids), stored);
  await current().page.reload();
  assert.deepEqual(await recentLabels(), ["Schwa, U+0259"]);
  await current().page.evaluate(() => localStorage.setItem("tastova.recent", "{kaputt"));
  await current().page.reload();
  assert.deepEqual(await recentLabels(), []);
});

test("a window resized while a search hides the row shows what fits once the search is cleared", async () => {
  const page = current().page;
  await page.setViewportSize({ width: 600, height: 620 });
  const labels = await page.locator("#groups .entry").evaluateAll((bs) => bs.slice(0, 8).map((b) => b.ariaLabel));
  for (const label of labels) await current().entry(label).first().click();
  assert.equal((await recentLabels()).length, 8);
  await page.evaluate(() => {
    window.pageErrors = [];
    window.addEventListener("error", (event) => window.pageErrors.push(event.message));
  });
  await current().query("schwa");
  await page.setViewportSize({ width: 360, height: 620 });
  await current().query("");
  // Settled once the row has been laid out and painted at its new width.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const grid = current().recentRow().locator(".grid");
  const columns = await grid.evaluate((node) => getComputedStyle(node).gridTemplateColumns.split(" ").length);
  assert.ok(columns < 8, `${columns} columns at this width`);
  assert.deepEqual(await recentLabels(), labels.slice().reverse().slice(0, columns));
  assert.equal(await grid.evaluate((node) => node.getBoundingClientRect().height), 40);
  assert.deepEqual(await page.evaluate(() => window.pageErrors), []);
});
