"use strict";

// The most recently used entries, newest first, kept in local storage so the
// row survives restarts of the application.
const Recent = (() => {
  const KEY = "tastova.recent";
  const LIMIT = 8;

  // Storage can be unavailable to pages opened from files; the row then
  // lasts as long as the page.
  const load = () => {
    try {
      const ids = JSON.parse(localStorage.getItem(KEY) ?? "[]");
      return Array.isArray(ids) ? ids.filter((id) => Entries.byId.has(id)) : [];
    } catch {
      return [];
    }
  };

  const save = (ids) => {
    try {
      localStorage.setItem(KEY, JSON.stringify(ids));
    } catch {
      // see load
    }
  };

  let ids = load().slice(0, LIMIT);

  return {
    entries: () => ids.map((id) => Entries.byId.get(id)),
    use(entry) {
      ids = [entry.id, ...ids.filter((id) => id !== entry.id)].slice(0, LIMIT);
      save(ids);
    },
  };
})();
