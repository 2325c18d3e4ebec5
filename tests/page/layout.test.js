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
      const grid = palette.page.locator("#groups .grid").first();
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
      const row = palette.recentRow().getByRole("button");
      const point = await centreOf(row.nth(2));
      await clickTwiceInPlace(palette, point, "the third recent entry");
      // Once the pointer has left, the row puts the entry used last first.
      await palette.page.mouse.move(point.x, 5);
      assert.equal(await row.first().getAttribute("aria-label"), "Schwa, U+0259");
      await palette.close();
    });
  });
}
