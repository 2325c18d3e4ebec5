"use strict";

// Every character by name: the search over the index built from the Unicode and CLDR data
// (index.js). It runs in the index's own thread (index-worker.js), never in the page. The
// index stays one string of lines (code points, kind, German name, search text); records of
// entries are made only for the results answered.
const IndexSearch = (() => {
  const { prepared, codeDigits } = IndexNames;
  // A hit packs its place and its line's start into one number: place × LINE + start.
  const LINE = 2 ** 22;
  const KINDS = { i: "invisible", m: "mark" };
  let data = "";
  let ranges = [];
  // For each letter that starts a word: how many lines have such a word, then the numbers of
  // the closest of them (index.js); and where each line starts, by its number.
  let firstLetters = {};
  let lineStarts = new Int32Array();

  const decode = (name) => name.replace(/&#x([0-9A-F]+);/g, (_, hex) => String.fromCodePoint(parseInt(hex, 16)));
  const hexOf = (text) => [...text].map((c) => c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0"));

  // The line that starts at `start` (just after its "\n") as its four fields.
  const fieldsAt = (start) => data.slice(start, data.indexOf("\n", start)).split("\t");

  // What the page needs to make an entry: its text, name and kind.
  const recordFrom = ([codes, kind, german, search]) => ({
    text: String.fromCodePoint(...codes.split(" ").map((hex) => parseInt(hex, 16))),
    name: german ? decode(german) : search.split("|")[0],
    kind: KINDS[kind],
  });

  // Where a character's line starts, -1 when the index has none; remembered, as the recent,
  // favourite and curated entries are asked for on every key.
  const starts = new Map();
  const lineStartOf = (text) => {
    if (!starts.has(text)) {
      const at = data.indexOf("\n" + hexOf(text).join(" ") + "\t");
      starts.set(text, at < 0 ? -1 : at + 1);
    }
    return starts.get(text);
  };
  const lineOf = (text) => {
    const start = lineStartOf(text);
    return start < 0 ? null : fieldsAt(start);
  };
  const searchText = (text) => (data ? (lineOf(text)?.[3] ?? null) : null);

  // Ideographs are named by their code point ("cjk unified ideograph-4e00").
  const inRange = (point) => ranges.find(([first, last]) => point >= first && point <= last);
  const rangeRecord = (point) => {
    const range = inRange(point);
    if (!range) return null;
    return { text: String.fromCodePoint(point), name: `${range[2]}-${point.toString(16).toUpperCase()}`.toLowerCase() };
  };

  // Hangul syllables are named by their jamo ("hangul syllable ga"): the index sends the
  // jamo's short names only, and their lines are made once it arrives, so that the search
  // reads them as any other.
  const syllableLines = ([first, last, prefix, [leads, vowels, trails]]) => {
    const lines = [];
    for (let point = first; point <= last; point += 1) {
      const at = point - first;
      const lead = leads[Math.floor(at / (vowels.length * trails.length))];
      const vowel = vowels[Math.floor(at / trails.length) % vowels.length];
      const name = `${prefix} ${lead}${vowel}${trails[at % trails.length]}`.toLowerCase();
      lines.push(`${point.toString(16).toUpperCase()}\t\t\t${name}\n`);
    }
    return lines.join("");
  };

  // The index is read in slices of about this many characters, each ending at a line's end.
  const SLICE = 32768;

  // A line's place among the hits: its closeness's rank (names.js), the recent and favourite
  // entries first within one, then the characters CLDR names, then the closeness itself, and
  // last the index's own order (emoji first, in their order).
  const { SCORES, TIER, rankOf, tierOf } = IndexNames;
  const placeOf = (closeness, preferred, annotated) =>
    ((rankOf(tierOf(closeness)) * 2 + (preferred ? 0 : 1)) * 2 + (annotated ? 0 : 1)) * SCORES + closeness;
  const tierOfPlace = (place) => tierOf(place % SCORES);
  // Whether the line that starts at `start` has a German name: its third field is not empty.
  const annotatedAt = (start) => {
    const kind = data.indexOf("\t", start) + 1;
    const german = data.indexOf("\t", kind) + 1;
    return data[german] !== "\t";
  };

  // Lines whose search text holds the query's words, found slice by slice so that a newer
  // query can take over between two. One regular expression runs for the longest word's stem
  // (at a word's start only when it is short); each line it finds is weighed as a whole and
  // kept packed as place × LINE + start of line.
  const scanner = (prepared, preferred, code) => {
    const probe = prepared.forms.reduce((a, b) => (b.core.length > a.core.length ? b : a));
    const pattern = new RegExp((probe.short ? "[\\t\\s|:,()\"'-]" : "") + probe.core, "g");
    const offset = probe.short ? 1 : 0;
    const hits = [];
    const coded = [];
    let position = 0;
    // Reads the next slice; true once the whole index is read. Each slice is searched on its
    // own, so that a search finding nothing more never reads on to the end.
    const step = () => {
      const until = position + SLICE >= data.length ? data.length : data.indexOf("\n", position + SLICE) + 1;
      const chunk = data.slice(position, until);
      pattern.lastIndex = 0;
      for (let match; (match = pattern.exec(chunk));) {
        const at = position + match.index + offset;
        const end = data.indexOf("\n", at);
        const searchStart = data.lastIndexOf("\t", end) + 1;
        if (at < searchStart) {
          pattern.lastIndex = searchStart - offset - position;
          continue;
        }
        // Each line is weighed once, on its own search text.
        pattern.lastIndex = end - position;
        const closeness = IndexNames.closeness(data.slice(searchStart, end), prepared);
        if (closeness === null) continue;
        const start = data.lastIndexOf("\n", at) + 1;
        hits.push(placeOf(closeness, preferred.has(start), annotatedAt(start)) * LINE + start);
      }
      // Code points typed so far: the whole value first, then those it begins.
      if (code) {
        const lines = "\n" + chunk;
        code.lastIndex = 0;
        for (let match; (match = code.exec(lines));) {
          const tier = code.whole.includes(match[1]) ? TIER.itself : TIER.start;
          coded.push(placeOf(IndexNames.score(tier, true, true), true, true) * LINE + position + match.index);
        }
      }
      position = until;
      return position >= data.length;
    };
    // Code points before names.
    return { step, hits: () => [...new Float64Array(coded).sort(), ...new Float64Array(hits).sort()] };
  };

  // A one-letter query answered from the index's list of the lines with a word of that letter,
  // closest first, without reading the whole index: the lines listed and those preferred, few,
  // are weighed on their own. Null when the list holds too few besides those left out.
  const listed = (prepared, preferred, left, wanted) => {
    const list = firstLetters[prepared.query];
    if (prepared.words.length !== 1 || !list) return null;
    const starts = list.slice(1).map((number) => lineStarts[number]);
    const fresh = starts.filter((start) => !preferred.has(start));
    if (list.length - 1 < list[0] && fresh.filter((start) => !left.has(start)).length < wanted) return null;
    const placed = [];
    for (const start of new Set([...preferred, ...starts])) {
      const closeness = IndexNames.closeness(fieldsAt(start)[3], prepared);
      if (closeness !== null) placed.push(placeOf(closeness, preferred.has(start), annotatedAt(start)) * LINE + start);
    }
    const leftOut = [...left].filter((start) => IndexNames.closeness(fieldsAt(start)[3], prepared) !== null).length;
    return { step: () => true, hits: () => new Float64Array(placed).sort(), total: () => list[0] - leftOut };
  };

  // The lines of single code points that begin as the code point typed so far.
  const codePattern = (query) => {
    const digits = codeDigits(query);
    if (digits === null) return null;
    const padded = digits.padStart(4, "0");
    const pattern = new RegExp(`\\n(${digits}[0-9A-F]*|${padded})\\t`, "g");
    pattern.whole = [digits, padded].filter((value) => value.length >= 4);
    pattern.value = parseInt(digits, 16);
    return pattern;
  };

  return {
    // The index as index.js hands it over.
    arrive(lines, blocks, letters = {}) {
      data =
        lines +
        blocks
          .filter((block) => block[3])
          .map(syllableLines)
          .join("");
      ranges = blocks.filter((block) => !block[3]);
      firstLetters = letters;
      const starts = [];
      for (let at = data.indexOf("\n"); at < data.length - 1; at = data.indexOf("\n", at + 1)) starts.push(at + 1);
      lineStarts = Int32Array.from(starts);
    },
    arrived: () => data !== "",

    // The names of a character in the index, lower case and split by "|"; null without a line.
    searchText,

    // Those of `texts` that the index names by the query (their names in both languages).
    named: (texts, rawQuery) => {
      const query = prepared(rawQuery);
      return texts.filter((text) => {
        const search = searchText(text);
        return search !== null && IndexNames.match(search, query);
      });
    },

    // A search for the query, run by the caller: `step()` reads a slice of the index and is
    // true once all is read; `result()` then gives the records of the matching entries,
    // closest first, those with a text in `preferred` (recent and favourite ones) before all
    // others, none with a text in `left`, at most `limit` of them, and in `total` how many
    // matched besides those left out.
    find(rawQuery, { preferred = [], left = [], limit = 100 } = {}) {
      const query = prepared(rawQuery);
      if (!data || query.query === "") return { step: () => true, result: () => ({ records: [], total: 0 }) };
      const preferredStarts = new Set(preferred.map(lineStartOf).filter((start) => start >= 0));
      // The character itself: one code point, or a sequence without letters (an emoji's).
      const typed = rawQuery.trim();
      const itself = [...typed].length === 1 || !/[\p{L}\p{N}\s]/u.test(typed) ? lineOf(typed) : null;
      const ideograph = /-([0-9a-f]{4,5})$/.exec(query.query);
      const ruled = ideograph ? rangeRecord(parseInt(ideograph[1], 16)) : null;
      const code = codePattern(query.query);
      const leftStarts = new Set(left.map(lineStartOf).filter((start) => start >= 0));
      // One more than the limit: the character itself may stand in the list as well.
      const scan = listed(query, preferredStarts, leftStarts, limit + 1) ?? scanner(query, preferredStarts, code);
      const codes = code ? [rangeRecord(code.value)].filter(Boolean) : [];
      const result = () => {
        const named = scan.hits();
        const records = [
          ...(itself ? [{ ...recordFrom(itself), tier: TIER.itself }] : []),
          ...(ruled ? [{ ...ruled, tier: TIER.name }] : []),
          ...codes.map((record) => ({ ...record, tier: TIER.itself })),
        ];
        const seen = new Set(left);
        const fresh = records.filter((record) => !seen.has(record.text) && seen.add(record.text));
        const others = named.filter((hit) => !leftStarts.has(hit % LINE));
        const total = codes.length + (scan.total?.() ?? others.length);
        for (const hit of others) {
          if (fresh.length >= limit) break;
          const record = recordFrom(fieldsAt(hit % LINE));
          if (!seen.has(record.text)) fresh.push({ ...record, tier: tierOfPlace(Math.floor(hit / LINE)) });
          seen.add(record.text);
        }
        return { records: fresh.slice(0, limit), total: Math.max(total, fresh.length) };
      };
      return { step: scan.step, result };
    },

    // The emoji group: every emoji in CLDR's order, skin tones only through the search.
    emoji() {
      const found = [];
      for (let start = 1; start < data.length; start = data.indexOf("\n", start) + 1) {
        const fields = fieldsAt(start);
        if (fields[1] === "e") found.push(recordFrom(fields));
        else if (fields[1] !== "v") break;
      }
      return found;
    },
  };
})();
