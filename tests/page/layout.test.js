import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPalette, sharedBrowser } from "./support/palette.js";

const browser = sharedBrowser();

// WebKit, the palette's engine, keeps no scroll anchor that would hide a shift of the list.
const openLikeWebKit = async (size) => {
  const palette = await openPalette(browser(), size);
  await palette.page.evaluate(() => (document.querySelector("main").style.overflowAnchor = "none"));
  return palette;
};

// The entry at a point of the page and where it lies.
const entryAt = (palette, { x, y }) =>
  palette.page.evaluate(
    ([px, py]) => {
      const node = document.elementFromPoint(px, py)?.closest(".entry");
      if (!node) return null;
      const { left, top, width, height } = node.getBoundingClientRect();
      return { label: node.ariaLabel, left, top, width, height };
    },
    [x, y],
  );

const centreOf = async (locator) => {
  const box = await locator.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

// Clicks twice at the point and checks that both clicks met the same entry, unmoved.
async function clickTwiceInPlace(palette, point, what) {
  const before = await entryAt(palette, point);
  assert.ok(before, `an entry under the pointer at ${what}`);
  const count = (await palette.posted()).length;
  for (const click of ["first", "second"]) {
    await palette.page.mouse.click(point.x, point.y);
    assert.deepEqual(await entryAt(palette, point), before, `${what}: the entry moved after the ${click} click`);
  }
  const [first, second] = (await palette.posted()).slice(count);
  assert.deepEqual(second, first, `${what}: the second click sent something else`);
}

for (const [width, height] of [
  [360, 620],
  [280, 320],
]) {
  describe(`at ${width} × ${height}`, () => {
    test("entries stay under the pointer while clicks fill the recent row past its width", async () => {
      const palette = await openLikeWebKit({ width, height });
      const grid = palette.page.locator("#groups .fixed .grid").first();
      // Nine entries: the row's first, its filling, and those that no longer fit on it;
      // from the ninth back, so that no entry is its own copy in the recent row.
      for (let index = 8; index >= 0; index -= 1) {
        const point = await centreOf(grid.locator(".entry").nth(index));
        await clickTwiceInPlace(palette, point, `entry ${index + 1}`);
      }
      await palette.close();
    });

    test("an entry of the recent row stays in place while the pointer stays on the row", async () => {
      const palette = await openLikeWebKit({ width, height });
      for (const label of ["Schwa, U+0259", "a Umlaut, U+00E4", "Eszett, U+00DF"]) {
        await palette.entry(label).first().click();
      }
      const row = palette.recentEntries();
      const point = await centreOf(row.nth(2));
      await clickTwiceInPlace(palette, point, "the third recent entry");
      // Once the pointer has left, the row puts the entry used last first.
      await palette.page.mouse.move(point.x, 5);
      assert.equal(await row.first().getAttribute("aria-label"), "Schwa, U+0259");
      await palette.close();
    });
  });
}

describe("pinning and search results", () => {
  test("an entry pinned under the pointer stays there until the pointer leaves the list", async () => {
    const palette = await openLikeWebKit({ width: 360, height: 620 });
    const target = palette.page.locator("#groups .fixed .entry").nth(10);
    const point = await centreOf(target);
    const before = await entryAt(palette, point);
    await palette.page.mouse.click(point.x, point.y, { button: "right" });
    await palette.page.getByRole("menuitem", { name: "Zu den Favoriten" }).click();
    assert.equal(await palette.page.getByRole("region", { name: "Favoriten" }).isVisible(), false, "not yet");
    await palette.page.mouse.move(point.x, point.y);
    assert.deepEqual(await entryAt(palette, point), before, "the pin moved the entry");
    await clickTwiceInPlace(palette, point, "the pinned entry");
    await palette.page.mouse.move(point.x, 5);
    assert.ok(await palette.page.getByRole("region", { name: "Favoriten" }).isVisible(), "shown once the pointer left");
    await palette.close();
  });

  test("a search result clicked twice stays in place", async () => {
    const palette = await openLikeWebKit({ width: 280, height: 320 });
    await palette.query("pfeil");
    const point = await centreOf(palette.page.locator("#results .entry").nth(3));
    await clickTwiceInPlace(palette, point, "the fourth result");
    await palette.close();
  });
});
