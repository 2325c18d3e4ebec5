"use strict";

// Lists of entries in the page's storage ("localStorage" or "sessionStorage").
// Storage can be unavailable to pages opened from files, or hold anything; a
// list then lasts as long as the page.
const Store = (() => {
  const read = (storage, key) => {
    try {
      const items = JSON.parse(window[storage].getItem(key) ?? "[]");
      return Array.isArray(items) ? items : [];
    } catch {
      return [];
    }
  };

  const write = (storage, key, items) => {
    try {
      window[storage].setItem(key, JSON.stringify(items));
    } catch {
      // see above
    }
  };

  return {
    // The stored ids the palette still has.
    entryIds: (storage, key) => read(storage, key).filter((id) => Entries.byId.has(id)),
    write,
    // Stored entries, whether the palette always has them or they came from the index.
    entries: (storage, key) => read(storage, key).map(Entries.revive).filter(Boolean),
    writeEntries: (storage, key, entries) => write(storage, key, entries.map(Entries.stored)),
  };
})();
