"use strict";

// Matching of the search field against entries: by the character itself, by its German name,
// its names in the index (German and English), or by code point ("U+0259", "u+25", "0259").
// Each match has a score, lower for a closer one, by the index's own tiers (names.js).
const Search = (() => {
  const { TIER, score, prepared, closeness, codeDigits } = IndexNames;
  const CLOSEST = score(TIER.itself, true, true);

  // A prefix while one types ("U+02" on the way to "U+0259"), or the whole value written
  // without leading zeros ("U+259").
  const codeScore = (entry, query) => {
    const digits = codeDigits(query);
    if (digits === null) return null;
    const codes = entry.codes.split(" ");
    if (codes.includes("U+" + digits.padStart(4, "0"))) return CLOSEST;
    return codes.some((code) => code.startsWith("U+" + digits)) ? score(TIER.start, true, true) : null;
  };

  const lowerNames = new WeakMap();
  const lowerName = (entry) => {
    if (!lowerNames.has(entry)) lowerNames.set(entry, entry.name.toLowerCase());
    return lowerNames.get(entry);
  };

  // The query's patterns are made once for all the entries a key weighs.
  let last = { raw: null, query: null };
  const preparedOnce = (raw) => {
    if (last.raw !== raw) last = { raw, query: prepared(raw) };
    return last.query;
  };

  const closest = (...scores) => scores.reduce((a, b) => (b !== null && (a === null || b < a) ? b : a), null);

  // The entry's score for the query, null when it does not match. The palette's own name
  // matches anywhere; the index's names only by words, as the index's own matches do.
  const scoreOf = (entry, rawQuery) => {
    const query = rawQuery.trim();
    if (query === "") return CLOSEST;
    const shown = entry.open !== undefined ? entry.open + entry.close : entry.text;
    if (shown === query || entry.open === query || entry.close === query) return CLOSEST;
    const words = preparedOnce(query);
    const indexed = entry.text === undefined ? null : Catalog.closeness(entry.text, words);
    return closest(
      codeScore(entry, query),
      closeness(lowerName(entry), words),
      indexed !== null && IndexNames.tierOf(indexed) < TIER.rest ? indexed : null,
      shown.includes(query) ? score(TIER.rest, true, true) : null,
    );
  };

  return { scoreOf };
})();
