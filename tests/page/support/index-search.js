// The index's search as its worker runs it, over the built index, outside any browser.
import { readFileSync } from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { PAGE_DIR } from "./palette.js";

// Without `lists` the index's lists of first letters are dropped, and every query reads the
// whole index. `answer` runs a search to its end; `letters` are those the lists hold.
export const indexSearch = (lists) => {
  const context = vm.createContext({});
  for (const file of ["names.js", "index-search.js"]) {
    vm.runInContext(readFileSync(path.join(PAGE_DIR, file), "utf8"), context, { filename: file });
  }
  const arrived = {};
  context.arrive = (lines, blocks, letters) => {
    arrived.letters = letters;
    vm.runInContext("IndexSearch", context).arrive(lines, blocks, lists ? letters : undefined);
  };
  vm.runInContext("self = { tasIndexArrived: arrive };", context);
  vm.runInContext(readFileSync(path.join(PAGE_DIR, "index.js"), "utf8"), context, { filename: "index.js" });
  const search = vm.runInContext("IndexSearch", context);
  const answer = (query, options) => {
    const running = search.find(query, options);
    while (!running.step());
    // Out of the script's own realm, for a plain comparison.
    return JSON.parse(JSON.stringify(running.result()));
  };
  return { answer, letters: Object.keys(arrived.letters) };
};
