"use strict";

// The search's matches from the whole index, below those of the palette's own groups. The
// index answers in its own thread; the section changes once the answer to the latest query
// is there.
const Results = (() => {
  const LIMIT = 48;
  let waiting = null;

  const build = () => {
    const node = View.section({ title: "Weitere Treffer", entries: [] });
    node.id = "results";
    const more = document.createElement("p");
    more.className = "more";
    node.append(more);
    node.hidden = true;
    return node;
  };

  // Buttons shown already stay: a key that leaves the matches as they were changes nothing
  // on screen, and the page lays out only what is new.
  const render = (node, { entries, total }) => {
    const grid = node.querySelector(".grid");
    const before = new Map([...grid.children].map((button) => [View.entryOf(button).id, button]));
    const buttons = entries.map((entry) => before.get(entry.id) ?? View.button(entry));
    if (buttons.length !== grid.children.length || buttons.some((button, at) => grid.children[at] !== button)) {
      grid.replaceChildren(...buttons);
    }
    const rest = total - entries.length;
    node.querySelector(".more").textContent = rest > 0 ? `… und ${rest} weitere: Suche verfeinern` : "";
    node.hidden = entries.length === 0;
  };

  // The first answer would load the fonts of its glyphs within a key, the emoji font alone in
  // tens of milliseconds: a sample laid out once after the first paint loads them before.
  const loadFonts = () =>
    requestAnimationFrame(() =>
      setTimeout(() => {
        const sample = document.createElement("span");
        sample.className = "glyph font-sample";
        sample.textContent = "\u{1F600}";
        document.body.append(sample);
        void sample.offsetWidth;
        sample.remove();
      }),
    );

  const settled = () => {
    const callbacks = waiting ?? [];
    waiting = null;
    callbacks.forEach((fn) => fn());
  };

  return {
    build,
    loadFonts,
    // Looks the query up; texts in `shown` stand above already and are left out. Once the
    // answer is there, `answered` runs first (the index may name more of the entries above),
    // and `done` gets whether the section shows anything and the tier of its closest match.
    show(node, query, { shown, preferred, answered, done }) {
      waiting ??= [];
      Catalog.find(query, { preferred, left: [...shown], limit: LIMIT }, (answer) => {
        answered();
        render(node, answer);
        done(answer.entries.length > 0, answer.tier);
        settled();
      });
    },
    // Runs `fn` once the latest query's matches are shown, at once when none is awaited: for
    // a key that acts on them.
    whenSettled(fn) {
      if (waiting) waiting.push(fn);
      else fn();
    },
    hide(node) {
      Catalog.drop();
      node.hidden = true;
      node.querySelector(".grid").replaceChildren();
      settled();
    },
  };
})();
