"use strict";

// Pinned entries in the order the user gave them, kept in local storage.
const Favourites = (() => {
  const KEY = "tastova.favourites";
  let list = Store.entries("localStorage", KEY);
  const save = () => Store.writeEntries("localStorage", KEY, list);
  const indexOf = (entry) => list.findIndex((other) => other.id === entry.id);

  return {
    entries: () => list,
    has: (entry) => indexOf(entry) >= 0,
    // Pins an entry at the end, or unpins it.
    toggle(entry) {
      list = indexOf(entry) >= 0 ? list.filter((other) => other.id !== entry.id) : [...list, entry];
      save();
    },
    // Moves a pinned entry by `step` places; false when it is already at that end.
    move(entry, step) {
      const from = indexOf(entry);
      const to = from + step;
      if (from < 0 || to < 0 || to >= list.length) return false;
      list.splice(to, 0, ...list.splice(from, 1));
      save();
      return true;
    },
  };
})();
