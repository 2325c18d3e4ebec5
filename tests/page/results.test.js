import assert from "node:assert/strict";
import { test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

// Low enough that the matches of one page fill more than the list.
const current = paletteForEachTest({ height: 360 });

// How many of the index's matches are shown, and how many the line below them announces.
// Read at once: more may come in between.
const counts = () =>
  current().page.evaluate(() => ({
    shown: document.querySelectorAll("#results .entry").length,
    rest: Number(/(\d+) weitere/.exec(document.querySelector("#results .more").textContent)?.[1] ?? 0),
  }));
const resultCount = async () => (await counts()).shown;
const announced = async () => (await counts()).rest;
const matchCount = async () => {
  const { shown, rest } = await counts();
  return shown + rest;
};
const settled = () => current().page.evaluate(() => new Promise((done) => Results.whenSettled(done)));

test("every match of a broad query is reached: more come as the list is scrolled to its end", async () => {
  const { page } = current();
  await current().query("pfeil");
  const total = await matchCount();
  assert.ok((await announced()) > 0, "more matches than one page");
  for (let round = 0; round < 20 && (await announced()) > 0; round += 1) {
    const before = await resultCount();
    await page.locator("main").evaluate((node) => node.scrollTo(0, node.scrollHeight));
    await page.waitForFunction((count) => document.querySelectorAll("#results .entry").length > count, before);
    await settled();
  }
  assert.equal(await announced(), 0, "nothing left to announce");
  assert.equal(await resultCount(), total);
  const labels = await page.locator("#results .entry").evaluateAll((bs) => bs.map((b) => b.ariaLabel));
  assert.equal(new Set(labels).size, labels.length, "no match twice");
});

test("the keyboard reaches them too: End on the last entry brings the next ones", async () => {
  const { page } = current();
  await current().query("pfeil");
  const total = await matchCount();
  await current().search.press("ArrowDown");
  for (let round = 0; round < 20 && (await resultCount()) < total; round += 1) {
    const before = await resultCount();
    await page.keyboard.press("End");
    await page.waitForFunction((count) => document.querySelectorAll("#results .entry").length > count, before);
    await settled();
  }
  assert.equal(await resultCount(), total);
  await page.keyboard.press("End");
  const focused = await page.evaluate(() => document.activeElement.ariaLabel);
  assert.equal(focused, await page.locator("#results .entry").last().getAttribute("aria-label"));
});

// Where the matches fit the list, nothing scrolls: the line is there to be clicked.
test("a click on the line that counts the rest brings the next ones", async () => {
  await current().page.setViewportSize({ width: 360, height: 1400 });
  await current().query("pfeil");
  const fits = await current()
    .page.locator("main")
    .evaluate((node) => node.scrollHeight <= node.clientHeight);
  assert.ok(fits, "the matches fit the list");
  const { shown, rest } = await counts();
  await current().page.locator("#results .more").click();
  await current().page.waitForFunction((count) => document.querySelectorAll("#results .entry").length > count, shown);
  await settled();
  assert.equal(await matchCount(), shown + rest);
  assert.ok((await resultCount()) > shown);
});
