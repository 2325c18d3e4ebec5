"use strict";

// Bracket pairs whose opening string was typed alone because the target had
// no selection. The application only says "the last wrap stayed open", so
// the page remembers which pair it asked to wrap last. The open pairs outlive a
// reload of the page (after its web process ended, say): forgetting them would
// type a second opening bracket where the closing one belongs.
const Pairs = (() => {
  const KEY = "tastova.open-pairs";
  const open = new Set(Store.entryIds("sessionStorage", KEY));
  let lastWrapped = null;
  const listeners = [];

  const changed = () => {
    Store.write("sessionStorage", KEY, [...open]);
    listeners.forEach((fn) => fn());
  };

  return {
    onChange(fn) {
      listeners.push(fn);
    },
    isOpen: (entry) => open.has(entry.id),

    // What a click on the entry posts, updating the marks on the way.
    messageFor(entry) {
      if (entry.open === undefined) return Entries.message(entry);
      if (open.delete(entry.id)) {
        changed();
        return { text: entry.close };
      }
      lastWrapped = entry.id;
      return Entries.message(entry);
    },

    markLastOpen() {
      if (lastWrapped === null) return;
      open.add(lastWrapped);
      lastWrapped = null;
      changed();
    },
  };
})();
