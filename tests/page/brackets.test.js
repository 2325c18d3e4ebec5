import assert from "node:assert/strict";
import { after, before, beforeEach, afterEach, test } from "node:test";
import { launchBrowser, openPalette } from "./support/palette.js";

const ROUND = "runde Klammern, U+0028 U+0029";
const SQUARE = "eckige Klammern, U+005B U+005D";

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

const stayedOpen = () => palette.page.evaluate(() => window.tasKlammerOffen());
const pressed = (label) => palette.entry(label).first().getAttribute("aria-pressed");

test("a pair left open closes with its next click, then wraps again", async () => {
  const round = palette.entry(ROUND);
  await round.click();
  await stayedOpen();
  assert.equal(await pressed(ROUND), "true");
  await round.first().click();
  assert.equal(await pressed(ROUND), "false");
  await round.first().click();
  assert.deepEqual(await palette.posted(), [
    { open: "(", close: ")" },
    { text: ")" },
    { open: "(", close: ")" },
  ]);
});

test("the mark goes to the pair wrapped last, and shows in the recent row too", async () => {
  await palette.entry(ROUND).click();
  await palette.entry(SQUARE).click();
  await stayedOpen();
  const marks = await palette.page.evaluate(() =>
    [...document.querySelectorAll('[aria-pressed="true"]')].map((b) => [
      b.closest("section").querySelector("h2").textContent,
      b.ariaLabel,
    ]),
  );
  assert.deepEqual(marks, [
    ["Zuletzt verwendet", SQUARE],
    ["Klammern", SQUARE],
  ]);
  await palette.recentRow().getByRole("button", { name: SQUARE }).click();
  assert.deepEqual((await palette.posted()).at(-1), { text: "]" });
  assert.equal(await pressed(ROUND), "false");
});

test("nested pairs left open close one by one", async () => {
  await palette.entry(ROUND).click();
  await stayedOpen();
  await palette.entry(SQUARE).click();
  await stayedOpen();
  await palette.entry(SQUARE).first().click();
  await palette.entry(ROUND).first().click();
  assert.deepEqual((await palette.posted()).slice(2), [{ text: "]" }, { text: ")" }]);
});

test("the application saying so without a wrap from the page marks nothing", async () => {
  await palette.entry("Schwa, U+0259").click();
  await stayedOpen();
  await stayedOpen();
  assert.equal(await palette.page.locator('[aria-pressed="true"]').count(), 0);
});
