"use strict";

// Whether a character's names in the index match a query, and how closely. The index's worker
// weighs every line by it; the page weighs its own entries by the same rule as the user types,
// with their names from the index at hand, so that a key changes the groups only once.
const IndexNames = (() => {
  const SHORT = 3;
  const WORD_START = /[\s|:,()"'-]/;

  // The query in lower case and split into words.
  const prepared = (raw) => {
    const query = raw.trim().toLowerCase();
    return { query, words: query.split(/\s+/) };
  };

  const startsWord = (text, word) => {
    for (let at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
      if (at === 0 || WORD_START.test(text[at - 1])) return true;
    }
    return false;
  };

  // How close a search text (names split by "|") comes to the query (lower case, and split
  // into words): lower is closer, null is no match. Words shorter than three letters count
  // only at a word's start.
  const closeness = (search, query, words) => {
    if (words.some((word) => word.length < SHORT && !startsWord(search, word))) return null;
    let best = null;
    for (const part of search.split("|")) {
      let score;
      if (part === query) score = 0;
      else if (part.startsWith(query)) score = 1;
      else if (words.every((word) => startsWord(part, word))) score = 2;
      else if (words.every((word) => part.includes(word))) score = 3;
      else continue;
      score = score * 1000 + Math.min(part.length, 999);
      if (best === null || score < best) best = score;
    }
    if (best === null && words.every((word) => search.includes(word))) best = 4000;
    return best;
  };

  // Whether the names match the query by whole words: "arrow" is no reason to show a narrow
  // space.
  const match = (search, rawQuery) => {
    const { query, words } = prepared(rawQuery);
    if (query === "") return false;
    const score = closeness(search, query, words);
    return score !== null && score < 3000;
  };

  // The hex digits of a code point query, upper case: "U+0259", "u+259", or four or more bare
  // hex digits (fewer also spell words: "Ab", "ee"). Null for any other query, "U+" alone
  // among them: it names no code point yet.
  const CODE = /^(u\+)?([0-9a-f]{1,6})$/i;
  const codeDigits = (query) => {
    const found = CODE.exec(query);
    return found && (found[1] || found[2].length >= 4) ? found[2].toUpperCase() : null;
  };

  return { SHORT, WORD_START, prepared, closeness, match, codeDigits };
})();
