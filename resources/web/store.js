"use strict";

// Lists of entry ids in the page's storage ("localStorage" or "sessionStorage").
// Storage can be unavailable to pages opened from files, or hold anything; a
// list then lasts as long as the page.
const Store = {
  // The stored ids the palette still has.
  entryIds(storage, key) {
    try {
      const ids = JSON.parse(window[storage].getItem(key) ?? "[]");
      return Array.isArray(ids) ? ids.filter((id) => Entries.byId.has(id)) : [];
    } catch {
      return [];
    }
  },
  write(storage, key, ids) {
    try {
      window[storage].setItem(key, JSON.stringify(ids));
    } catch {
      // see above
    }
  },
};
