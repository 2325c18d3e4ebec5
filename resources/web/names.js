"use strict";

// Whether a character's names in the index match a query, and how closely. The index's worker
// weighs every line by it; the page weighs its own entries by the same rule as the user types,
// with their names from the index at hand, so that a key changes the groups only once.
const IndexNames = (() => {
  const SHORT = 3;
  const SEPARATORS = "\\s|:,()\"'-";
  // Closeness tiers, closest first: the character itself (or its code point), the whole name,
  // the name's start, a whole word of it, a word's start, anything else.
  const TIER = { itself: 0, name: 1, start: 2, word: 3, wordStart: 4, rest: 5 };
  // Ranks join the tiers whose order is less telling than how common a character is: within
  // one, the palette's own and the user's entries come first, then those CLDR names.
  const RANKS = [0, 1, 2, 2, 3, 3];
  const rankOf = (tier) => RANKS[tier];
  // A score is the tier, then whether the query's own spelling matched rather than one of its
  // forms, then whether a usual name matched: the first, or those before an empty one.
  const score = (tier, literal, usual) => (tier * 2 + (literal ? 0 : 1)) * 2 + (usual ? 0 : 1);
  const tierOf = (value) => Math.floor(value / 4);
  const SCORES = score(TIER.rest + 1, true, true);

  // Endings that make one word of another: English plurals and -ing/-y, German inflections.
  const ENDINGS = ["ings", "ing", "ens", "ies", "en", "es", "ey", "ed", "e", "s", "n", "y"];
  const FORM = `(?:${ENDINGS.join("|")})?`;
  const VOWEL = /[aeiouyäöü]/;
  const stem = (word) => {
    const ending = ENDINGS.find((end) => {
      const rest = word.slice(0, -end.length);
      // "ss" stays whole: it may stand for "ß".
      return word.endsWith(end) && rest.length >= SHORT && VOWEL.test(rest) && !(end === "s" && rest.endsWith("s"));
    });
    return ending ? word.slice(0, -ending.length) : word;
  };
  const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  // Umlauts as written without them: "fuesse" finds "Füße".
  const UMLAUT = { ae: "ä", oe: "ö", ue: "ü", ss: "ß" };
  const spelled = (source) => source.replace(/ae|oe|ue|ss/g, (pair) => `(?:${pair}|${UMLAUT[pair]})`);

  // The query in lower case, its words, and the patterns they are matched by: `core` finds a
  // word's stem anywhere, `whole` a whole word in one of its forms. Words shorter than three
  // letters count only at a word's start and have no forms.
  const prepared = (raw) => {
    const query = raw.trim().toLowerCase();
    const split = query.split(new RegExp(`[${SEPARATORS}]+`)).filter(Boolean);
    const words = split.length > 0 ? split : [query];
    const sep = `[${SEPARATORS}]`;
    const forms = words.map((word) => {
      const short = word.length < SHORT;
      const core = spelled(escape(short ? word : stem(word)));
      const whole = short ? core : core + FORM;
      return {
        short,
        core,
        inside: new RegExp(short ? `(?:^|${sep})${core}` : core),
        word: new RegExp(`(?:^|${sep})${whole}(?:${sep}|$)`),
        wordStart: new RegExp(`(?:^|${sep})${core}`),
        whole,
      };
    });
    const wholes = forms.map((form) => form.whole);
    const name = new RegExp(`^${wholes.join(`${sep}+`)}${sep}*$`);
    const start = new RegExp(`^${[...wholes.slice(0, -1), forms.at(-1).core].join(`${sep}+`)}`);
    return { query, words, forms, name, start };
  };

  // The tier of one name against the prepared query, null when not every word is in it.
  const partTier = (part, { forms, name, start }) => {
    if (!forms.every((form) => form.inside.test(part))) return null;
    if (name.test(part)) return TIER.name;
    if (start.test(part)) return TIER.start;
    if (forms.every((form) => form.word.test(part))) return TIER.word;
    if (forms.every((form) => form.wordStart.test(part))) return TIER.wordStart;
    return TIER.rest;
  };

  // Whether the name holds the query as the user spelled it, in the way its tier says.
  const literal = (part, tier, query) =>
    tier === TIER.name ? part === query : tier === TIER.start ? part.startsWith(query) : part.includes(query);

  // How close a search text (names split by "|") comes to the prepared query: lower is
  // closer, null is no match. A name that holds only another form of the query counts one
  // tier further; words found only across several names count as the rest.
  const closeness = (search, prepared) => {
    let best = null;
    const parts = search.split("|");
    const usual = Math.max(parts.indexOf(""), 1);
    parts.forEach((part, at) => {
      const tier = partTier(part, prepared);
      if (tier === null) return;
      const spelled = literal(part, tier, prepared.query);
      const value = score(spelled ? tier : Math.min(tier + 1, TIER.rest), spelled, at < usual);
      if (best === null || value < best) best = value;
    });
    if (best === null && prepared.forms.every((form) => form.inside.test(search)))
      best = score(TIER.rest, false, false);
    return best;
  };

  // Whether the names match the prepared query by whole words or their starts: "arrow" is
  // no reason to show a narrow space.
  const match = (search, query) => {
    if (query.query === "") return false;
    const value = closeness(search, query);
    return value !== null && tierOf(value) < TIER.rest;
  };

  // The hex digits of a code point query, upper case: "U+0259", "u+259", or four or more bare
  // hex digits (fewer also spell words: "Ab", "ee"). Null for any other query, "U+" alone
  // among them: it names no code point yet.
  const CODE = /^(u\+)?([0-9a-f]{1,6})$/i;
  const codeDigits = (query) => {
    const found = CODE.exec(query);
    return found && (found[1] || found[2].length >= 4) ? found[2].toUpperCase() : null;
  };

  return { TIER, SCORES, score, tierOf, rankOf, prepared, closeness, match, codeDigits };
})();
