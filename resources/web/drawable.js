"use strict";

// Whether an installed font draws a character: the engine draws one that no font has as the
// box of a character that exists nowhere, so a drawing like that one's is a box. Drawn once
// per character on a small canvas of the page's own, in the font of the matches.
const Drawable = (() => {
  const SIZE = 24;
  const WIDTH = 2 * SIZE;
  // Unassigned in every Unicode version so far.
  const NOWHERE = "\u0378";
  let context = null;
  let box = null;
  const known = new Map();

  const drawing = (text) => {
    context.clearRect(0, 0, WIDTH, WIDTH);
    context.fillText(text, SIZE / 2, SIZE);
    return new Uint32Array(context.getImageData(0, 0, WIDTH, WIDTH).data.buffer);
  };

  const setUp = () => {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = WIDTH;
    context = canvas.getContext("2d", { willReadFrequently: true });
    const fonts = getComputedStyle(document.documentElement).getPropertyValue("--glyph-font");
    context.font = `${SIZE}px ${fonts}, "Noto Color Emoji"`;
    box = { width: context.measureText(NOWHERE).width, pixels: drawing(NOWHERE) };
  };

  // Whether the first character of `text` is drawn; a width unlike the box's tells at once.
  const has = (text) => {
    const character = String.fromCodePoint(text.codePointAt(0));
    if (!known.has(character)) {
      if (!context) setUp();
      const drawn =
        context.measureText(character).width !== box.width ||
        drawing(character).some((pixel, at) => pixel !== box.pixels[at]);
      known.set(character, drawn);
    }
    return known.get(character);
  };

  return { has };
})();
