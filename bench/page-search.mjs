// Query latency of the palette's search over the whole index: types each query key by key
// into the real page in Debian's Chromium and measures the longest time the page is blocked
// per key (the input handler, the slices of the index read after it, the layout of the
// results). Run with bench/page.sh.
import { launchBrowser, openPalette } from "../tests/page/support/palette.js";

const QUERIES = [
  "e",
  "herz",
  "pfeil nach links",
  "lachen",
  "greek small letter omega",
  "smile",
  "U+1F60",
  "daumen hoch",
];
const ROUNDS = Number(process.env.ROUNDS ?? 5);

// Types `query` key by key, a key every 50 ms as a quick typist would (or as soon as the
// index has answered, if that takes longer), and returns for each key the longest the page
// was blocked from it until the next key (the gaps between the ticks of a message loop that
// runs all the while) and how long the index took to answer.
const typeTimed = (page, query) =>
  page.evaluate(async (text) => {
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
    const answers = [];
    for (let length = 1; length <= text.length; length += 1) {
      await new Promise((done) => setTimeout(done, 50));
      longest = 0;
      const start = performance.now();
      search.value = text.slice(0, length);
      last = start;
      search.dispatchEvent(new Event("input"));
      void document.body.offsetHeight;
      const next = new Promise((done) => setTimeout(done, 50));
      await new Promise((done) => Results.whenSettled(done));
      answers.push(performance.now() - start);
      void document.body.offsetHeight;
      await next;
      blocks.push(longest);
    }
    ticking = false;
    return { blocks, answers };
  }, query);

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];

// Heap sizes to the byte, not in coarse steps.
const browser = await launchBrowser(["--enable-precise-memory-info"]);
const palette = await openPalette(browser);
const page = palette.page;
const before = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
const loadStart = Date.now();
await page.evaluate(() => new Promise((done) => Catalog.load(done)));
const loadMs = Date.now() - loadStart;
// The page's own heap: the index lives in the worker's.
const memory = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
// What the page is blocked for with nothing typed: the machine's own share of every figure.
const idle = await page.evaluate(
  () =>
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
    }),
);
console.log(`idle page: p99 gap ${percentile(idle, 99).toFixed(2)} ms, max ${idle.at(-1).toFixed(2)} ms`);
const figures = (values) => {
  values.sort((a, b) => a - b);
  return `median ${percentile(values, 50).toFixed(2)} ms, p95 ${percentile(values, 95).toFixed(2)} ms, max ${values.at(-1).toFixed(2)} ms`;
};
const allBlocks = [];
const allAnswers = [];
for (const query of QUERIES) {
  const blocks = [];
  const answers = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const timed = await typeTimed(page, query);
    blocks.push(...timed.blocks);
    answers.push(...timed.answers);
  }
  allBlocks.push(...blocks);
  allAnswers.push(...answers);
  console.log(`${JSON.stringify(query).padEnd(28)} blocked ${figures(blocks)}; answered ${figures(answers)}`);
}
console.log(`all keys: page blocked ${figures(allBlocks)} per key (budget 16 ms)`);
console.log(`all keys: index answered ${figures(allAnswers)} after the key`);
console.log(
  `index load ${loadMs} ms (in its worker); page's JS heap ${(before / 1048576).toFixed(1)} MB before, ${(memory / 1048576).toFixed(1)} MB after`,
);
await palette.close();
await browser.close();
process.exitCode = allBlocks.at(-1) > 16 ? 1 : 0;
