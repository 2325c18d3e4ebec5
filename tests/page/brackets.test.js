import assert from "node:assert/strict";
import { test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

const ROUND = "runde Klammern, U+0028 U+0029";
const SQUARE = "eckige Klammern, U+005B U+005D";

const current = paletteForEachTest();

const stayedOpen = () => current().page.evaluate(() => window.tasKlammerOffen());
const pressed = (label) => current().entry(label).first().getAttribute("aria-pressed");

test("a pair left open closes with its next click, then wraps again", async () => {
  const round = current().entry(ROUND);
  await round.click();
  await stayedOpen();
  assert.equal(await pressed(ROUND), "true");
  await round.first().click();
  assert.equal(await pressed(ROUND), "false");
  await round.first().click();
  assert.deepEqual(await current().posted(), [{ open: "(", close: ")" }, { text: ")" }, { open: "(", close: ")" }]);
});

test("the mark goes to the pair wrapped last, and shows in the recent row too", async () => {
  await current().entry(ROUND).click();
  await current().entry(SQUARE).click();
  await stayedOpen();
  const marks = await current().page.evaluate(() =>
    [...document.querySelectorAll('[aria-pressed="true"]')].map((b) => [
      b.closest("section").querySelector("h2").textContent,
      b.ariaLabel,
    ]),
  );
  assert.deepEqual(marks, [
    ["Klammern", SQUARE],
    ["Zuletzt verwendet", SQUARE],
  ]);
  await current().recentRow().getByRole("button", { name: SQUARE }).click();
  assert.deepEqual((await current().posted()).at(-1), { text: "]" });
  assert.equal(await pressed(ROUND), "false");
});

test("nested pairs left open close one by one", async () => {
  await current().entry(ROUND).click();
  await stayedOpen();
  await current().entry(SQUARE).click();
  await stayedOpen();
  await current().entry(SQUARE).first().click();
  await current().entry(ROUND).first().click();
  assert.deepEqual((await current().posted()).slice(2), [{ text: "]" }, { text: ")" }]);
});

test("the application saying so without a wrap from the page marks nothing", async () => {
  await current().entry("Schwa, U+0259").click();
  await stayedOpen();
  await stayedOpen();
  assert.equal(await current().page.locator('[aria-pressed="true"]').count(), 0);
});

test("pairs left open stay open over a reload of the page, and only over that", async () => {
  await current().entry(ROUND).click();
  await stayedOpen();
  await current().page.reload();
  assert.equal(await pressed(ROUND), "true");
  await current().entry(ROUND).first().click();
  assert.deepEqual(await current().posted(), [{ text: ")" }]);
  await current().page.reload();
  assert.equal(await pressed(ROUND), "false", "a closed pair stays closed");
});
