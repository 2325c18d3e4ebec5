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

// Types `query` key by key, a key every 50 ms as a quick typist would, and returns for each
// key the longest the page was blocked from it until the next key or the results: the gaps
// between the ticks of a message loop that runs all the while, less what a tick costs alone.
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
    const times = [];
    for (let length = 1; length <= text.length; length += 1) {
      await new Promise((done) => setTimeout(done, 50));
      longest = 0;
      search.value = text.slice(0, length);
      last = performance.now();
      search.dispatchEvent(new Event("input"));
      void document.body.offsetHeight;
      await new Promise((done) => setTimeout(done, 45));
      times.push(longest);
    }
    ticking = false;
    return times;
  }, query);

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];

const browser = await launchBrowser();
const palette = await openPalette(browser);
const page = palette.page;
const loadStart = Date.now();
await page.evaluate(() => new Promise((done) => Catalog.load(done)));
const loadMs = Date.now() - loadStart;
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
const all = [];
for (const query of QUERIES) {
  const times = [];
  for (let round = 0; round < ROUNDS; round += 1) times.push(...(await typeTimed(page, query)));
  times.sort((a, b) => a - b);
  all.push(...times);
  console.log(
    `${JSON.stringify(query).padEnd(28)} median ${percentile(times, 50).toFixed(2)} ms, ` +
      `p95 ${percentile(times, 95).toFixed(2)} ms, max ${times.at(-1).toFixed(2)} ms per key`,
  );
}
all.sort((a, b) => a - b);
console.log(`all keys: median ${percentile(all, 50).toFixed(2)} ms, max ${all.at(-1).toFixed(2)} ms (budget 16 ms)`);
console.log(`index load ${loadMs} ms; JS heap after load ${(memory / 1048576).toFixed(1)} MB`);
await palette.close();
await browser.close();
process.exitCode = all.at(-1) > 16 ? 1 : 0;
