"use strict";

// The most recently used entries, newest first, kept in local storage so the
// row survives restarts of the application.
const Recent = (() => {
  const KEY = "tastova.recent";
  const LIMIT = 8;

  let ids = Store.entryIds("localStorage", KEY).slice(0, LIMIT);

  return {
    entries: () => ids.map((id) => Entries.byId.get(id)),
    use(entry) {
      ids = [entry.id, ...ids.filter((id) => id !== entry.id)].slice(0, LIMIT);
      Store.write("localStorage", KEY, ids);
    },
  };
})();
