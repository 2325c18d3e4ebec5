import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

const TITLE = "Kein Zielprogramm, kopiert: ";

const current = paletteForEachTest();
beforeEach(async () => {
  await current().page.clock.install();
});

// Calls the page the way the application does: a JSON array spread into it.
const notify = (title, message) =>
  current().page.evaluate(
    (script) => (0, eval)(script),
    `window.tasNativeToast && window.tasNativeToast(...${JSON.stringify([title, message])})`,
  );

// The lines of the notice on screen, none when it is gone.
const shownLines = () => current().page.locator("#toast p").allInnerTexts();

test("a notice shows markup, quotes and line breaks as text", async () => {
  const message =
    `<img src=x onerror="window.injected=1"><b>fett</b> "doppelt" 'einfach' „deutsch“ \\ Ende\n` + "zweite Zeile";
  await notify(TITLE, message);
  // innerText follows the rendering, so the line break must really show.
  assert.deepEqual(await shownLines(), ["Kein Zielprogramm, kopiert:", message]);
  assert.equal(await current().toast.locator("img, b").count(), 0);
  await current().page.clock.runFor(1000);
  assert.equal(await current().page.evaluate(() => window.injected), undefined);
});

test("invisible characters in a notice are named", async () => {
  await notify(TITLE, "a\u00A0b\u200Bc\u00ADd");
  const parts = await current().page.evaluate(() =>
    [...document.querySelector(".toast-text").childNodes].map((n) => n.textContent),
  );
  assert.deepEqual(parts, [
    "a",
    "geschütztes Leerzeichen",
    "b",
    "Leerzeichen ohne Breite",
    "c",
    "weiches Trennzeichen",
    "d",
  ]);
});

test("a notice stays a few seconds, and a newer one replaces it", async () => {
  await notify(TITLE, "erste");
  await current().page.clock.runFor(3000);
  await notify("Bedienungshilfen fehlen, kopiert: ", "zweite");
  await current().page.clock.runFor(3000);
  assert.deepEqual(await shownLines(), ["Bedienungshilfen fehlen, kopiert:", "zweite"]);
  await current().page.clock.runFor(3000);
  assert.deepEqual(await shownLines(), []);
});

test("an empty message still shows its title", async () => {
  await notify(TITLE, "");
  assert.deepEqual(await shownLines(), ["Kein Zielprogramm, kopiert:"]);
});

// The user may click the recent row again, the first result or the search field while the
// notice is up.
test("a notice leaves the search field, the first entry and the recent row in view", async () => {
  await notify(
    "Kein Zielprogramm, kopiert – mit Strg+V einfügen, im Terminal mit Strg+Umschalt+V: ",
    "eine lange Zeile ".repeat(20),
  );
  const box = (selector) => current().page.locator(selector).boundingBox();
  // The notice rises into place; it must stay clear from the rise's first frame to its last.
  const card = current().page.locator("#toast .toast");
  const noticeAt = async (moment) => {
    await card.evaluate((node, atStart) => {
      for (const rise of node.getAnimations()) {
        rise.pause();
        rise.currentTime = atStart ? 0 : rise.effect.getComputedTiming().endTime;
      }
    }, moment === "starting");
    return card.boundingBox();
  };
  for (const moment of ["starting", "risen"]) {
    const notice = await noticeAt(moment);
    for (const selector of ["#search", "#groups .entry >> nth=0", "#recent"]) {
      const other = await box(selector);
      const apart = notice.y >= other.y + other.height || other.y >= notice.y + notice.height;
      assert.ok(apart, `the ${moment} notice lies over ${selector}`);
    }
  }
});

test("a click dismisses the notice", async () => {
  await notify(TITLE, "weg damit");
  await current().toast.locator(".toast").click();
  assert.deepEqual(await shownLines(), []);
});
