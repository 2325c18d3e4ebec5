import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPalette, sharedBrowser } from "./support/palette.js";

const browser = sharedBrowser();

describe("a click on an entry posts exactly its request", () => {
  const cases = [
    ["a letter", "Schwa, U+0259", { text: "ə" }],
    ["a letter outside ASCII", "großes Eszett, U+1E9E", { text: "ẞ" }],
    ["a pair that leaves the caret inside", "Anführungszeichen, Paar, U+201E U+201C", { text: "„“", back: 1 }],
    ["an invisible character", "schmales geschütztes Leerzeichen, U+202F", { text: "\u202F" }],
    ["a combining mark", "nicht silbisch (Bogen darunter), U+032F", { text: "\u032F" }],
    ["a bracket pair", "runde Klammern, U+0028 U+0029", { open: "(", close: ")" }],
    ["a quotation pair", "Anführungszeichen, U+201E U+201C", { open: "„", close: "“" }],
  ];
  for (const [kind, label, expected] of cases) {
    test(kind, async () => {
      const palette = await openPalette(browser());
      await palette.entry(label).click();
      assert.deepEqual(await palette.posted(), [expected]);
      await palette.close();
    });
  }
});

test("every entry posts a well-formed request matching its label", async () => {
  const palette = await openPalette(browser());
  const results = await palette.page.evaluate(() =>
    [...document.querySelectorAll("#groups .entry")].map((button) => {
      button.click();
      return { label: button.getAttribute("aria-label"), message: window.posted.at(-1) };
    }),
  );
  assert.ok(results.length > 150, "the palette offers its groups");
  const codes = (text) => [...text].map((c) => "U+" + c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0"));
  for (const { label, message } of results) {
    const keys = Object.keys(message).sort().join(",");
    const wraps = keys === "close,open";
    assert.ok(wraps || keys === "text" || keys === "back,text", `${label}: keys ${keys}`);
    for (const key of ["text", "open", "close"]) {
      if (key in message) assert.equal(typeof message[key], "string", `${label}: ${key}`);
    }
    if ("back" in message) {
      assert.ok(Number.isInteger(message.back) && message.back > 0, `${label}: back ${message.back}`);
      assert.ok(message.back < [...message.text].length, `${label}: caret stays inside`);
    }
    const sent = wraps ? message.open + message.close : message.text;
    assert.ok(sent.length > 0, label);
    assert.ok(label.endsWith(", " + codes(sent).join(" ")), `${label} names what it sends`);
  }
  await palette.close();
});

test("the page tells the panel when it needs the keyboard and when it gives it back", async () => {
  const palette = await openPalette(browser());
  const current = () => palette;
  const focusPosted = () => current().page.evaluate(() => window.focusPosted);
  await current().search.click();
  assert.deepEqual(await focusPosted(), [true, true], "a click into the field, then its focus");
  await current().search.press("ArrowDown");
  assert.deepEqual((await focusPosted()).slice(2), [false, false], "the field lets go, an entry takes the focus");
  await current().search.focus();
  await current().search.press("Escape");
  assert.deepEqual((await focusPosted()).slice(4), [true, "back"], "Escape in the empty field gives the keyboard back");
  await palette.close();
});

test("Escape gives the keyboard back from anywhere in the page, but only closes the pin menu", async () => {
  const palette = await openPalette(browser());
  const { page } = palette;
  const lastPosted = () => page.evaluate(() => window.focusPosted.at(-1));
  const focusedTag = () => page.evaluate(() => document.activeElement.tagName);
  await palette.entry("Schwa, U+0259").click();
  await palette.entry("Eszett, U+00DF").click();
  // Each place is reached by the keyboard as a user would: from the field, by Tab or arrows.
  const places = [
    ["a group's entry", ["Tab", "Tab"]],
    ["the pinned entry", ["Tab", "Tab", "f", "Shift+Tab", "Tab"]],
    ["an entry of the recent row", ["Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"]],
  ];
  for (const [place, keys] of places) {
    await page.evaluate(() => document.activeElement.blur());
    await palette.search.focus();
    for (const key of keys.slice(1)) await page.keyboard.press(key);
    assert.equal(await focusedTag(), "BUTTON", `${place} has the focus`);
    await page.keyboard.press("Escape");
    assert.equal(await lastPosted(), "back", `Escape on ${place}`);
    assert.equal(await focusedTag(), "BODY", `${place} lets go of the focus`);
  }
  await palette.query("pfeil");
  await palette.page.locator("#results .entry").first().focus();
  await page.keyboard.press("Escape");
  assert.equal(await lastPosted(), "back", "Escape on a match of the index");
  await palette.query("");
  await palette.entry("Schwa, U+0259").first().focus();
  await page.keyboard.press("Shift+F10");
  const posts = await page.evaluate(() => window.focusPosted.length);
  await page.keyboard.press("Escape");
  assert.equal(await page.locator(".menu").count(), 0, "the menu closed");
  assert.equal(await page.evaluate(() => window.focusPosted.length), posts, "the menu's Escape keeps the keyboard");
  await palette.close();
});
