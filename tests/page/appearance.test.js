import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { before, describe, test } from "node:test";
import { openPalette, sharedBrowser } from "./support/palette.js";

const SHOTS = process.env.PAGE_SCREENSHOTS ?? path.join(tmpdir(), "tastova-page-screenshots");

// What a window of each appearance paints behind the page.
const WINDOW = {
  light: { r: 236, g: 236, b: 236, a: 1 },
  dark: { r: 40, g: 40, b: 42, a: 1 },
};

const SIZES = [
  [280, 320],
  [360, 620],
];

const browser = sharedBrowser();
before(() => mkdirSync(SHOTS, { recursive: true }));

// Chromium's base colour stands in for the window behind the transparent page.
async function showWindowBehind(palette, colorScheme) {
  const session = await palette.page.context().newCDPSession(palette.page);
  await session.send("Emulation.setDefaultBackgroundColorOverride", { color: WINDOW[colorScheme] });
}

// A palette in use: a few recent entries and one pair left open.
async function use(palette) {
  for (const label of ["Schwa, U+0259", "Anführungszeichen, Paar, U+201E U+201C", "a Umlaut, U+00E4"]) {
    await palette.entry(label).click();
  }
  await palette.entry("eckige Klammern, U+005B U+005D").first().click();
  await palette.page.evaluate(() => {
    window.tasKlammerOffen();
    document.querySelector("main").scrollTop = 0;
  });
  await palette.page.mouse.move(0, 0);
}

const shoot = (palette, name) =>
  palette.page.screenshot({ path: path.join(SHOTS, `${name}.png`), animations: "disabled" });

for (const colorScheme of ["light", "dark"]) {
  describe(`${colorScheme} appearance`, () => {
    test("paints no background of its own", async () => {
      const palette = await openPalette(browser(), { colorScheme });
      const backgrounds = await palette.page.evaluate(() =>
        [document.documentElement, document.body, document.querySelector("main")].map(
          (node) => getComputedStyle(node).backgroundColor,
        ),
      );
      assert.deepEqual(backgrounds, ["rgba(0, 0, 0, 0)", "rgba(0, 0, 0, 0)", "rgba(0, 0, 0, 0)"]);
      await palette.close();
    });

    for (const [width, height] of SIZES) {
      test(`at ${width} × ${height}: fits the width, legible, screenshot`, async () => {
        const palette = await openPalette(browser(), { colorScheme, width, height });
        await showWindowBehind(palette, colorScheme);
        await use(palette);
        const layout = await palette.page.evaluate(() => ({
          overflow: document.documentElement.scrollWidth - window.innerWidth,
          glyph: parseFloat(getComputedStyle(document.querySelector(".glyph")).fontSize),
          outside: [...document.querySelectorAll(".entry")].filter(
            (b) => b.getBoundingClientRect().right > window.innerWidth,
          ).length,
        }));
        assert.equal(layout.overflow, 0, "no sideways scrolling");
        assert.equal(layout.outside, 0, "every entry within the width");
        assert.ok(layout.glyph >= 18, `characters shown large (${layout.glyph}px)`);
        await shoot(palette, `palette-${width}x${height}-${colorScheme}`);
        if (width === 280) {
          await palette.page.evaluate(() =>
            window.tasNativeToast(
              "Kein Zielprogramm, kopiert – mit Strg+V einfügen, im Terminal mit Strg+Umschalt+V: ",
              "„Tee\u00A0ist fertig“ – ʃɔn ˈfɛʁtɪç",
            ),
          );
          await shoot(palette, `notice-${width}x${height}-${colorScheme}`);
        }
        await palette.close();
      });
    }
  });
}

describe("characters hard to draw", () => {
  test("phonetic letters, modifier letters and combining marks come from Charis SIL, none from a fallback", async () => {
    const palette = await openPalette(browser());
    const session = await palette.page.context().newCDPSession(palette.page);
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    const { root } = await session.send("DOM.getDocument", { depth: -1 });
    const { nodeIds } = await session.send("DOM.querySelectorAll", {
      nodeId: root.nodeId,
      selector: "#group-lautschrift + .grid .glyph",
    });
    assert.ok(nodeIds.length > 40);
    for (const nodeId of nodeIds) {
      const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
      assert.deepEqual(
        fonts.map((font) => font.familyName),
        ["Charis SIL"],
        "fonts-sil-charis draws every phonetic character",
      );
    }
    await palette.close();
  });

  test("modifier letters show large enough to read, combining marks centred on their circle", async () => {
    const palette = await openPalette(browser());
    const ink = await palette.page.evaluate(() => {
      const context = document.createElement("canvas").getContext("2d");
      const measure = (glyph, text) => {
        const style = getComputedStyle(glyph);
        context.font = `${style.fontSize} ${style.fontFamily}`;
        const box = context.measureText(text);
        return {
          text,
          left: -box.actualBoundingBoxLeft,
          right: box.actualBoundingBoxRight,
          width: box.actualBoundingBoxRight + box.actualBoundingBoxLeft,
          height: box.actualBoundingBoxAscent + box.actualBoundingBoxDescent,
        };
      };
      const glyphs = [...document.querySelectorAll("#group-lautschrift + .grid .glyph")];
      return {
        modifiers: glyphs.filter((g) => /^[\u02B0-\u02FF]$/.test(g.textContent)).map((g) => measure(g, g.textContent)),
        marks: glyphs
          .filter((g) => g.textContent.startsWith("\u25CC"))
          .map((g) => [measure(g, g.textContent), measure(g, "\u25CC")]),
      };
    });
    assert.equal(ink.modifiers.length, 5);
    // Even the half-length mark, a lone small triangle, spans 6 px of the screen, where it drew 4 × 5 px at the size of letters.
    for (const { text, width, height } of ink.modifiers) {
      assert.ok(Math.max(width, height) >= 6, `${text}: ink ${width} × ${height} px`);
    }
    assert.equal(ink.marks.length, 4);
    for (const [mark, circle] of ink.marks) {
      assert.ok(
        Math.abs(mark.left - circle.left) <= 1 && Math.abs(mark.right - circle.right) <= 1,
        `${mark.text}: the mark stands beside its circle`,
      );
    }
    await palette.close();
  });
});

describe("queries over the whole index", () => {
  for (const [language, query] of [
    ["german", "Herz"],
    ["english", "arrow"],
  ]) {
    test(`a ${language} query fits the width and leaves a screenshot`, async () => {
      const palette = await openPalette(browser());
      await showWindowBehind(palette, "light");
      await palette.query(query);
      await palette.page.mouse.move(0, 0);
      const outside = await palette.page.evaluate(
        () =>
          [...document.querySelectorAll(".entry")].filter((b) => b.getBoundingClientRect().right > window.innerWidth)
            .length,
      );
      assert.equal(outside, 0, "every result within the width");
      await shoot(palette, `query-${language}`);
      await palette.close();
    });
  }
});
