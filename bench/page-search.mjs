// Query latency of the palette's search over the whole index: types each query key by key
// into the real page in Debian's Chromium and measures the longest time the page is blocked
// per key (the input handler, the slices of the index read after it, the layout of the
// results). Run with bench/page.sh.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { launchBrowser, openPalette } from "../tests/page/support/palette.js";

const ROUNDS = Number(process.env.ROUNDS ?? 5);

// Each query typed key by key by page-timing.js, which the WebKit driver shares.
const TIMING = fileURLToPath(new URL("page-timing.js", import.meta.url));
const typeTimed = (page, query) => page.evaluate((text) => self.benchTypeTimed(text), query);

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];

// Heap sizes to the byte, not in coarse steps.
const browser = await launchBrowser(["--enable-precise-memory-info"]);
const palette = await openPalette(browser);
const page = palette.page;
// Evaluated rather than added as a script: the page's policy allows its own scripts only.
await page.evaluate(readFileSync(TIMING, "utf8"));
const QUERIES = await page.evaluate(() => self.benchQueries);
const before = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
const loadStart = Date.now();
await page.evaluate(() => new Promise((done) => Catalog.load(done)));
const loadMs = Date.now() - loadStart;
// The page's own heap: the index lives in the worker's.
const memory = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
// What the page is blocked for with nothing typed: the machine's own share of every figure.
const idle = await page.evaluate(() => self.benchIdleGaps());
console.log(`idle page: p99 gap ${percentile(idle, 99).toFixed(2)} ms, max ${idle.at(-1).toFixed(2)} ms`);
const figures = (values) => {
  values.sort((a, b) => a - b);
  return `median ${percentile(values, 50).toFixed(2)} ms, p95 ${percentile(values, 95).toFixed(2)} ms, max ${values.at(-1).toFixed(2)} ms`;
};
const allBlocks = [];
const allHandlers = [];
const allAnswers = [];
for (const query of QUERIES) {
  const blocks = [];
  const handlers = [];
  const answers = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const timed = await typeTimed(page, query);
    blocks.push(...timed.blocks);
    handlers.push(...timed.handlers);
    answers.push(...timed.answers);
  }
  allBlocks.push(...blocks);
  allHandlers.push(...handlers);
  allAnswers.push(...answers);
  console.log(
    `${JSON.stringify(query).padEnd(28)} blocked ${figures(blocks)} (handler ${figures(handlers)}); answered ${figures(answers)}`,
  );
}
console.log(`all keys: page blocked ${figures(allBlocks)} per key (budget 16 ms)`);
console.log(`all keys: input handler ${figures(allHandlers)} of that`);
console.log(`all keys: index answered ${figures(allAnswers)} after the key`);
console.log(
  `index load ${loadMs} ms (in its worker); page's JS heap ${(before / 1048576).toFixed(1)} MB before, ${(memory / 1048576).toFixed(1)} MB after`,
);
await palette.close();
await browser.close();
process.exitCode = allBlocks.at(-1) > 16 ? 1 : 0;
