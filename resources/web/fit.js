"use strict";

// Fits a character's drawing into its cell: some are wider than a cell (⸻), some so small
// and so high or low in their line (ʰ ˌ) that they sit at its edge. The drawing's own box,
// as the canvas measures it in the same fonts, is centred across the cell, shrunk to fit or
// grown to be legible, and moved up or down only as far as it takes to lie inside: how high
// it sits tells ˈ from ˌ.
const Fit = (() => {
  // The glyphs' font sizes (palette.css) and the room a cell leaves them.
  const SIZE = { glyph: 22, modifier: 30 };
  const ROOM = { width: 32, height: 30 };
  const LEGIBLE = 10;
  const GROWTH = 2;
  const EMOJI = /\p{Extended_Pictographic}/u;
  const characters = new Intl.Segmenter();
  let context = null;
  let fonts = "";
  // The transform of each character at each size, measured once: the same characters come
  // back with every query.
  const transforms = new Map();

  // Setting a canvas's font is dear in WebKit: it is set only when the size changes.
  const measure = (text, size) => {
    if (!context) {
      context = document.createElement("canvas").getContext("2d");
      fonts = getComputedStyle(document.documentElement).getPropertyValue("--glyph-font");
    }
    const font = `${size}px ${fonts}`;
    if (context.font !== font) context.font = font;
    return context.measureText(text);
  };

  // The scale that fits the drawing, and grows a small one up to legible.
  const scaleFor = (width, height) => {
    const fit = Math.min(ROOM.width / width, ROOM.height / height);
    const largest = Math.max(width, height);
    return fit < 1 ? fit : Math.min(fit, largest < LEGIBLE ? Math.min(GROWTH, LEGIBLE / largest) : 1);
  };

  // How far to move a drawing whose middle lies `offset` below the span's, `height` high and
  // scaled by `scale` about the span's middle, to lie within the room: not at all when it
  // does.
  const inside = (offset, height, scale) => {
    const half = ROOM.height / 2 / scale;
    if (height >= 2 * half) return -offset;
    const highest = -half - offset + height / 2;
    const lowest = half - offset - height / 2;
    return Math.min(Math.max(0, highest), lowest);
  };

  // `glyph` is the span that draws `text` at the size of its kind; emoji fit as they are, and
  // own entries of more than one character are shortened where they do not.
  const transformOf = (text, size) => {
    const drawn = measure(text, size);
    const width = drawn.actualBoundingBoxLeft + drawn.actualBoundingBoxRight;
    const height = drawn.actualBoundingBoxAscent + drawn.actualBoundingBoxDescent;
    if (!(width > 0 && height > 0)) return "";
    // The span is one line of the font's size, the font's own height centred in it.
    const fontHeight = drawn.fontBoundingBoxAscent + drawn.fontBoundingBoxDescent;
    const baseline = (size - fontHeight) / 2 + drawn.fontBoundingBoxAscent;
    const x = drawn.width / 2 - (drawn.actualBoundingBoxRight - drawn.actualBoundingBoxLeft) / 2;
    const scale = scaleFor(width, height);
    const middle = baseline + (drawn.actualBoundingBoxDescent - drawn.actualBoundingBoxAscent) / 2 - size / 2;
    const y = inside(middle, height, scale);
    if (Math.abs(x) < 0.5 && Math.abs(y) < 0.5 && scale === 1) return "";
    return `scale(${scale.toFixed(3)}) translate(${x.toFixed(1)}px, ${y.toFixed(1)}px)`;
  };

  const glyph = (node, text, kind) => {
    if (EMOJI.test(text) || [...characters.segment(text)].length !== 1) return;
    const key = `${kind} ${text}`;
    if (!transforms.has(key)) transforms.set(key, transformOf(text, SIZE[kind]));
    const transform = transforms.get(key);
    if (transform) node.style.transform = transform;
  };

  return { glyph };
})();
