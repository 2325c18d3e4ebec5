import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { indexSearch } from "./support/index-search.js";

describe("a one-letter query answered from the index's lists answers as the whole index read", () => {
  const listed = indexSearch(true);
  const read = indexSearch(false);
  const same = (query, options) => assert.deepEqual(listed.answer(query, options), read.answer(query, options), query);

  test("every letter the lists hold, with and without entries preferred and left out", () => {
    assert.ok(listed.letters.length > 30, `${listed.letters.length} letters listed`);
    for (const letter of listed.letters) {
      same(letter, { limit: 48 });
      same(letter, { limit: 48, preferred: ["é", "€", "😀", "ß", "x", "\uAC00"], left: ["e", "→", "ä", "h"] });
      same(letter.toUpperCase(), { limit: 10 });
    }
  });

  // The page leaves out its own entries it shows, up to a few hundred: some of the best ones.
  test("broad letters with most of their closest lines left out", () => {
    for (const letter of ["s", "h", "e", "1"]) {
      const best = read.answer(letter, { limit: 256 }).records.map((record) => record.text);
      for (const count of [100, 200, 230, 256]) same(letter, { limit: 48, left: best.slice(0, count) });
    }
  });
});
