import assert from "node:assert/strict";
import { test } from "node:test";
import { paletteForEachTest } from "./support/palette.js";

const current = paletteForEachTest({ width: 280, height: 320 });

const focused = () => current().page.evaluate(() => document.activeElement.id || document.activeElement.ariaLabel);
const keys = async (...names) => {
  for (const name of names) await current().page.keyboard.press(name);
};

test("Tab reaches the search field and each group, arrows move, Enter inserts", async () => {
  await keys("Tab");
  assert.equal(await focused(), "search");
  await keys("Tab");
  assert.equal(await focused(), "Anführungszeichen unten, U+201E");
  await keys("ArrowRight", "ArrowRight");
  assert.equal(await focused(), "einfaches Anführungszeichen unten, U+201A");
  // Six columns at this width: Down lands in the same column of the next row.
  await keys("ArrowDown");
  assert.equal(await focused(), "einfaches Guillemet nach links, U+2039");
  await keys("ArrowLeft", "Enter");
  assert.deepEqual(await current().posted(), [{ text: "›" }]);
  await keys("Tab");
  assert.equal(await focused(), "runde Klammern, U+0028 U+0029");
  await keys("Shift+Tab");
  assert.equal(await focused(), "einfaches Guillemet nach rechts, U+203A", "a group remembers its entry");
});

test("Up from the top row returns to the search field, Down from it enters the grid", async () => {
  await current().search.focus();
  await keys("ArrowDown");
  assert.equal(await focused(), "Anführungszeichen unten, U+201E");
  await keys("ArrowUp");
  assert.equal(await focused(), "search");
});

test("arrows cross from one group into the next", async () => {
  await current().entry("umgekehrtes Ausrufezeichen, U+00A1").focus();
  await keys("ArrowRight");
  assert.equal(await focused(), "runde Klammern, U+0028 U+0029");
  await keys("ArrowUp");
  assert.equal(await focused(), "Sekunde, Zoll (Doppelstrich), U+2033");
});

test("a click on an entry leaves the focus in the search field", async () => {
  await current().search.fill("pfeil");
  await current().entry("Pfeil nach rechts, U+2192").click();
  assert.equal(await focused(), "search");
  await current().page.keyboard.type(" nach links");
  assert.equal(await current().search.inputValue(), "pfeil nach links");
  assert.deepEqual(await current().posted(), [{ text: "→" }]);
});

test("Space and Enter on a focused recent entry insert it again and keep the focus there", async () => {
  await current().entry("Schwa, U+0259").click();
  await current().entry("a Umlaut, U+00E4").click();
  await current().recentEntries().first().focus();
  assert.equal(await focused(), "a Umlaut, U+00E4");
  await keys("ArrowRight", "Space");
  assert.equal(await focused(), "Schwa, U+0259");
  await keys("Enter");
  assert.deepEqual((await current().posted()).slice(2), [{ text: "ə" }, { text: "ə" }]);
});

test("Escape clears the query first, then lets go of the search field", async () => {
  await current().search.fill("pfeil");
  await keys("Escape");
  assert.equal(await current().search.inputValue(), "");
  assert.equal(await focused(), "search");
  await keys("Escape");
  assert.equal(await current().page.evaluate(() => document.activeElement === document.body), true);
});

test("the focus ring follows the arrows, on one entry at a time", async () => {
  const ring = () =>
    current().page.evaluate(() =>
      [...document.querySelectorAll(".entry")]
        .filter((b) => getComputedStyle(b).outlineStyle !== "none")
        .map((b) => b.ariaLabel),
    );
  await current().search.focus();
  await keys("ArrowDown", "ArrowRight");
  assert.deepEqual(await ring(), ["Anführungszeichen oben, U+201C"]);
  await keys("ArrowDown");
  assert.deepEqual(await ring(), ["einfaches Guillemet nach rechts, U+203A"]);
});

test("a right click opens no browser menu, except in the search field", async () => {
  const prevented = (locator) =>
    locator.evaluate((node) => {
      const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2 });
      return !node.dispatchEvent(event);
    });
  assert.equal(await prevented(current().entry("Schwa, U+0259")), true);
  assert.equal(await prevented(current().page.locator("h2").first()), true);
  assert.equal(await prevented(current().search), false);
});
