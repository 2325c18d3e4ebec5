"use strict";

// The user's own entries, which the application reads from its configuration folder and
// hands over as window.tasOwnEntries before the page's scripts run:
//   { entries: [{ group, name, text } or { group, name, open, close }, …], file }
//   { error: { line, column }, file } when the file is no JSON;
//   { refused: { kind, limit, reason }, file } when it was not read (no regular file, too
//   large, unreadable); replaced: [number, …] names the entries whose lone surrogates
//   became U+FFFD.
// A broken file or entry costs only itself: the palette keeps everything else.
const Own = (() => {
  const given = window.tasOwnEntries;
  const problems = [];
  const groups = new Map();

  const text = (value) => typeof value === "string" && value !== "";
  const entryOf = (item) => {
    if (typeof item !== "object" || item === null || !text(item.group) || !text(item.name)) return null;
    if (typeof item.open === "string" && typeof item.close === "string") {
      return { open: item.open, close: item.close, name: item.name };
    }
    return text(item.text) ? { text: item.text, name: item.name } : null;
  };

  // 1048576 → "1.048.576"
  const grouped = (number) => String(number).replace(/\B(?=(\d{3})+$)/g, ".");
  const refusals = {
    notRegularFile: () => "Das ist keine gewöhnliche Datei; sie wird nicht gelesen.",
    tooLarge: ({ limit }) => `Die Datei ist größer als ${grouped(limit)} Byte und wird nicht gelesen.`,
    unreadable: ({ reason }) => `Die Datei lässt sich nicht lesen: ${reason}.`,
  };

  if (given?.refused) {
    problems.push(`${given.file}: ${refusals[given.refused.kind](given.refused)}`);
  } else if (given?.error) {
    const { line, column } = given.error;
    problems.push(`${given.file}, Zeile ${line}, Spalte ${column}: Die Datei ist kein gültiges JSON.`);
  } else if (given?.entries !== undefined && !Array.isArray(given.entries)) {
    problems.push(`${given.file}: Die Datei muss eine Liste von Einträgen sein.`);
  } else if (given?.entries) {
    const skipped = [];
    given.entries.forEach((item, index) => {
      const raw = entryOf(item);
      if (!raw) return skipped.push(index + 1);
      if (!groups.has(item.group)) groups.set(item.group, []);
      groups.get(item.group).push(Entries.adopt(Entries.make(raw)));
    });
    if (skipped.length > 0) {
      problems.push(
        `${given.file}: Eintrag ${skipped.join(", ")} übersprungen; jeder braucht „group“, „name“ ` +
          `und „text“ oder „open“ und „close“.`,
      );
    }
    if (given.replaced?.length > 0) {
      problems.push(
        `${given.file}: In Eintrag ${given.replaced.join(", ")} ist ein einzelnes Surrogat ` +
          `(\\uD800 bis \\uDFFF) durch „\uFFFD“ ersetzt.`,
      );
    }
  }

  return {
    groups: [...groups].map(([title, entries]) => ({ title, entries, wide: entries.some((e) => e.glyph.length > 3) })),
    // What went wrong with the file, for a notice; null when nothing did.
    problem: problems.length > 0 ? problems.join(" ") : null,
  };
})();
