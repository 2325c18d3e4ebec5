"use strict";

// The most recently used entries, newest first, kept in local storage so the
// row survives restarts of the application.
const Recent = (() => {
  const KEY = "tastova.recent";
  const LIMIT = 8;

  let list = Store.entries("localStorage", KEY).slice(0, LIMIT);
  const save = () => Store.writeEntries("localStorage", KEY, list);

  return {
    entries: () => list,
    use(entry) {
      list = [entry, ...list.filter((other) => other.id !== entry.id)].slice(0, LIMIT);
      save();
    },
    clear() {
      list = [];
      save();
    },
  };
})();
