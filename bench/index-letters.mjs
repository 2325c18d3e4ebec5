// Time the index's search takes, in its worker's thread, for the broad one-letter queries:
// answered from the index's lists of first letters, and with the whole index read, in node
// over the built index (the page tests' modules must be installed: scripts/setup-page.sh).
// Run with: node bench/index-letters.mjs
import { performance } from "node:perf_hooks";
import { indexSearch } from "../tests/page/support/index-search.js";

const ROUNDS = Number(process.env.ROUNDS ?? 5);
const LETTERS = [..."abcdefghijklmnopqrstuvwxyzäöü0123456789"];

const figures = (values) => {
  const sorted = values.toSorted((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
  return `median ${at(50).toFixed(2)} ms, p95 ${at(95).toFixed(2)} ms, max ${sorted.at(-1).toFixed(2)} ms`;
};

for (const [name, lists] of [
  ["listed", true],
  ["whole index read", false],
]) {
  const search = indexSearch(lists);
  const times = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    for (const letter of LETTERS) {
      const start = performance.now();
      search.answer(letter, { limit: 48, left: ["é", "€", "→"] });
      times.push(performance.now() - start);
    }
  }
  console.log(`${name.padEnd(18)} ${figures(times)} per one-letter query`);
}
