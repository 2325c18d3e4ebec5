import assert from "node:assert/strict";
import { test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

const current = paletteForEachTest();

const favourites = () => current().page.getByRole("region", { name: "Favoriten" });
const favouriteLabels = () =>
  favourites()
    .locator(".entry")
    .evaluateAll((bs) => bs.map((b) => b.ariaLabel));

// Pins through the entry's context menu, the pointer then leaving the list.
async function pinByMenu(label) {
  await current().entry(label).first().click({ button: "right" });
  await current().page.getByRole("menuitem", { name: "Zu den Favoriten" }).click();
  await current().page.mouse.move(5, 5);
}

test("pinned entries form a group at the top, in the order pinned, and survive a reload", async () => {
  assert.equal(await favourites().isVisible(), false, "no group while nothing is pinned");
  await pinByMenu("Schwa, U+0259");
  await pinByMenu("eckige Klammern, U+005B U+005D");
  await current().query("Herz in Flammen");
  await pinByMenu("Herz in Flammen, U+2764 U+FE0F U+200D U+1F525");
  await current().search.press("Escape");
  const pinned = ["Schwa, U+0259", "eckige Klammern, U+005B U+005D", "Herz in Flammen, U+2764 U+FE0F U+200D U+1F525"];
  // The pin waits for the pointer to leave the list, and the index's entry comes from its worker.
  await favourites().getByRole("button", { name: pinned[2] }).waitFor();
  assert.deepEqual(await favouriteLabels(), pinned);
  const headings = await current().page.locator("main h2").filter({ visible: true }).allInnerTexts();
  assert.equal(headings[0], "Favoriten");
  // After a reload, before the index is there, the pinned index entry keeps its name.
  await current().page.reload();
  assert.deepEqual(await favouriteLabels(), pinned);
  await favourites().getByRole("button", { name: pinned[2] }).click();
  await favourites().getByRole("button", { name: pinned[1] }).click();
  assert.deepEqual(await current().posted(), [{ text: "❤️‍🔥" }, { open: "[", close: "]" }]);
});

test("the keyboard pins with F, reorders with Alt and the arrows, and unpins with F", async () => {
  await current().search.focus();
  await current().search.press("ArrowDown");
  const page = current().page;
  await page.keyboard.press("f");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("f");
  const [first, second] = await favouriteLabels();
  assert.deepEqual(await favouriteLabels(), [first, second]);
  // The focus stays on the entry just pinned in its own group; into the favourites and move.
  await favourites().getByRole("button", { name: second }).focus();
  await page.keyboard.press("Alt+ArrowLeft");
  assert.deepEqual(await favouriteLabels(), [second, first]);
  assert.equal(await page.evaluate(() => document.activeElement.ariaLabel), second, "the focus moves along");
  await page.keyboard.press("Alt+ArrowLeft");
  assert.deepEqual(await favouriteLabels(), [second, first], "the first stays first");
  await page.keyboard.press("f");
  assert.deepEqual(await favouriteLabels(), [first]);
  await page.reload();
  assert.deepEqual(await favouriteLabels(), [first]);
});

test("the context menu opens from the keyboard too, and unpins what is pinned", async () => {
  await pinByMenu("Schwa, U+0259");
  await current().entry("Schwa, U+0259").first().focus();
  await current().page.keyboard.press("Shift+F10");
  const item = current().page.getByRole("menuitem", { name: "Aus den Favoriten entfernen" });
  assert.ok(await item.evaluate((node) => node === document.activeElement));
  await current().page.keyboard.press("Enter");
  assert.equal(await favourites().isVisible(), false);
  await current().entry("Schwa, U+0259").first().focus();
  await current().page.keyboard.press("Shift+F10");
  await current().page.keyboard.press("Escape");
  assert.equal(await current().page.getByRole("menu").count(), 0);
});

test("the recent row can be cleared, and stays cleared after a reload", async () => {
  const clear = current().recentRow().getByRole("button", { name: "Leeren" });
  assert.equal(await clear.isVisible(), false, "nothing to clear");
  await current().entry("Schwa, U+0259").first().click();
  await current().page.mouse.move(5, 5);
  await clear.click();
  assert.equal(await current().recentEntries().count(), 0);
  assert.ok(await current().recentRow().getByText("Hier erscheint").isVisible());
  await current().page.reload();
  assert.equal(await current().recentEntries().count(), 0);
});

test("stored favourites that are broken or unknown are left out", async () => {
  const stored = JSON.stringify([
    "text:ə",
    "text:gibt es nicht",
    42,
    { text: 7 },
    { text: "😀", name: "grinsendes Gesicht" },
  ]);
  await current().page.evaluate((items) => localStorage.setItem("tastova.favourites", items), stored);
  await current().page.reload();
  assert.deepEqual(await favouriteLabels(), ["Schwa, U+0259", "grinsendes Gesicht, U+1F600"]);
});
