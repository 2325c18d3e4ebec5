"use strict";

// The page benchmark's measurements, loaded into the palette page by each engine's driver
// (page-search.mjs for Chromium, page-webkit.py for WebKit).

// Broad one-letter keys, German and English names, a code point, emoji, and a backspace
// ("\b") that empties the field after a one-character query, so that every entry shows again.
self.benchQueries = [
  "e",
  "herz",
  "pfeil nach links",
  "lachen",
  "greek small letter omega",
  "smile",
  "U+1F60",
  "daumen hoch",
  "ŋ\b",
];

// The recent row filled, as in use: the field shows it again once it is empty.
for (const node of [...document.querySelectorAll("#groups .fixed .entry")].slice(0, 12)) node.click();

// The field's value after each key of `keys`, where "\b" deletes the last character.
const benchValues = (keys) => {
  const values = [];
  for (const key of keys) values.push(key === "\b" ? (values.at(-1) ?? "").slice(0, -1) : (values.at(-1) ?? "") + key);
  return values;
};

// Types `keys` one by one, a key every 50 ms as a quick typist would (or as soon as the
// index has answered, if that takes longer), and returns for each key the longest the page
// was blocked from it until the next key (the gaps between the ticks of a message loop that
// runs all the while), how long the page's own input handler took of that (with any layout
// it forces), and how long the index took to answer.
self.benchTypeTimed = async (keys) => {
  const search = document.getElementById("search");
  search.value = "";
  search.dispatchEvent(new Event("input"));
  const channel = new MessageChannel();
  let last = performance.now();
  let longest = 0;
  let ticking = true;
  channel.port1.onmessage = () => {
    const now = performance.now();
    longest = Math.max(longest, now - last);
    last = now;
    if (ticking) channel.port2.postMessage(null);
  };
  channel.port2.postMessage(null);
  const blocks = [];
  const handlers = [];
  const answers = [];
  for (const value of benchValues(keys)) {
    await new Promise((done) => setTimeout(done, 50));
    longest = 0;
    const start = performance.now();
    search.value = value;
    last = start;
    search.dispatchEvent(new Event("input"));
    handlers.push(performance.now() - start);
    void document.body.offsetHeight;
    const next = new Promise((done) => setTimeout(done, 50));
    await new Promise((done) => Results.whenSettled(done));
    answers.push(performance.now() - start);
    void document.body.offsetHeight;
    await next;
    blocks.push(longest);
  }
  ticking = false;
  return { blocks, handlers, answers };
};

// The gaps of the page's message loop over two seconds with nothing typed, sorted: the
// machine's own share of every figure.
self.benchIdleGaps = () =>
  new Promise((done) => {
    const channel = new MessageChannel();
    const gaps = [];
    let last = performance.now();
    const end = last + 2000;
    channel.port1.onmessage = () => {
      const now = performance.now();
      gaps.push(now - last);
      last = now;
      if (now < end) channel.port2.postMessage(null);
      else done(gaps.sort((a, b) => a - b));
    };
    channel.port2.postMessage(null);
  });
