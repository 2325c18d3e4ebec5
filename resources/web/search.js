"use strict";

// Matching of the search field against entries: by the character itself, by
// its German name, its names in the index (German and English), or by code point ("U+0259", "u+25", "0259").
const Search = (() => {
  const codeMatches = (entry, query) => {
    const digits = IndexNames.codeDigits(query);
    if (digits === null) return false;
    // A prefix while one types ("U+02" on the way to "U+0259"), or the
    // whole value written without leading zeros ("U+259").
    return entry.codes
      .split(" ")
      .some((code) => code.startsWith("U+" + digits) || code === "U+" + digits.padStart(4, "0"));
  };

  const lowerNames = new WeakMap();
  const lowerName = (entry) => {
    if (!lowerNames.has(entry)) lowerNames.set(entry, entry.name.toLowerCase());
    return lowerNames.get(entry);
  };

  const matches = (entry, rawQuery) => {
    const query = rawQuery.trim();
    if (query === "") return true;
    const shown = entry.open !== undefined ? entry.open + entry.close : entry.text;
    return (
      shown.includes(query) ||
      lowerName(entry).includes(query.toLowerCase()) ||
      codeMatches(entry, query) ||
      (entry.text !== undefined && Catalog.names(entry.text, query))
    );
  };

  return { matches };
})();
