import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { paletteForAllTests } from "./support/palette.js";

// The box of what a cell draws, from its picture: the pixels unlike the cell's own colour,
// its most common one. Decoded in a blank page of the same browser.
const inkOf = (decoder, png) =>
  decoder.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = new Uint32Array(context.getImageData(0, 0, image.width, image.height).data.buffer);
    const counts = new Map();
    for (const pixel of pixels) counts.set(pixel, (counts.get(pixel) ?? 0) + 1);
    const background = [...counts].reduce((a, b) => (b[1] > a[1] ? b : a))[0];
    const channels = (pixel) => [0, 8, 16].map((shift) => (pixel >>> shift) & 255);
    const unlike = (pixel) =>
      channels(pixel).reduce((sum, value, at) => sum + Math.abs(value - channels(background)[at]), 0) > 90;
    let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
    pixels.forEach((pixel, at) => {
      if (!unlike(pixel)) return;
      const x = at % image.width;
      const y = Math.floor(at / image.width);
      [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    });
    return {
      width: image.width,
      height: image.height,
      left,
      top,
      right: image.width - 1 - right,
      bottom: image.height - 1 - bottom,
      inkWidth: right - left + 1,
      inkHeight: bottom - top + 1,
    };
  }, png.toString("base64"));

describe("each cell shows its character whole, centred across and legible", () => {
  const current = paletteForAllTests();
  let decoder;
  const cellInk = async (label) => {
    decoder ??= await current().page.context().newPage();
    const cell = current().entry(label);
    await cell.scrollIntoViewIfNeeded();
    return inkOf(decoder, await cell.screenshot({ animations: "disabled" }));
  };

  // The query that shows the cell, and its label.
  const cases = [
    ["U+2E3A", "two-em dash, U+2E3A"],
    ["U+2E3B", "three-em dash, U+2E3B"],
    ["", "Behauchung (hochgestelltes h), U+02B0"],
    ["", "Hauptbetonung, U+02C8"],
    ["", "Nebenbetonung, U+02CC"],
    ["", "Längezeichen, U+02D0"],
    ["", "Nasalierung (Tilde darüber), U+0303"],
    ["", "stimmlos (Ring darunter), U+0325"],
    ["", "Schwa, U+0259"],
    ["U+1F600", "grinsendes Gesicht, U+1F600"],
  ];
  for (const [query, label] of cases) {
    test(label, async () => {
      await current().page.mouse.move(0, 0);
      await current().query(query);
      const ink = await cellInk(label);
      const summary = JSON.stringify(ink);
      for (const side of ["left", "top", "right", "bottom"]) assert.ok(ink[side] >= 3, `${side} margin: ${summary}`);
      assert.ok(Math.abs(ink.left - ink.right) <= 4, `centred across: ${summary}`);
      assert.ok(Math.max(ink.inkWidth, ink.inkHeight) >= 10, `legible: ${summary}`);
    });
  }

  // How high a mark sits is what it says: the stress marks stay apart.
  test("the main stress mark stands above the secondary one", async () => {
    await current().query("");
    const main = await cellInk("Hauptbetonung, U+02C8");
    const secondary = await cellInk("Nebenbetonung, U+02CC");
    assert.ok(main.top + 6 < secondary.top, `${JSON.stringify(main)} above ${JSON.stringify(secondary)}`);
  });
});
