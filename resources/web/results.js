"use strict";

// The search's matches from the whole index, below those of the palette's own groups. The
// index answers in its own thread; the section changes once the answer to the latest query
// is there.
const Results = (() => {
  // Matches are shown this many at a time; more come as the list is scrolled to their end.
  const PAGE = 48;
  let waiting = null;
  // The latest query with what it was shown with, and how many of its matches are asked for.
  let latest = null;

  // A character no installed font draws shows its code point instead of an empty box, one
  // that does is fitted into its cell. Both ask a canvas, which is dear in WebKit: the
  // matches show at once and are checked after, a few at a time between other work.
  const BUDGET_MS = 4;
  const unchecked = [];
  const showUndrawn = (node, entry) => {
    node.classList.add("undrawn");
    node.querySelector(".glyph").textContent = entry.codes.split(" ")[0].slice(2);
  };
  const check = (section) => {
    const until = performance.now() + BUDGET_MS;
    while (unchecked.length > 0 && performance.now() < until) {
      const node = unchecked.shift();
      node.classList.remove("unchecked");
      const entry = View.entryOf(node);
      const glyph = node.querySelector(".glyph");
      if (entry.invisible || !node.isConnected) continue;
      if (!Drawable.has(entry.text)) showUndrawn(node, entry);
      else Fit.glyph(glyph, entry.glyph, "glyph");
    }
    section.querySelector(".undrawn-note").hidden = !section.querySelector(".grid .undrawn");
    if (unchecked.length > 0) setTimeout(() => check(section));
  };
  const button = (entry) => {
    const node = View.button(entry);
    node.classList.add("unchecked");
    unchecked.push(node);
    return node;
  };

  // Buttons shown already stay: a key that leaves the matches as they were changes nothing
  // on screen, and the page lays out only what is new.
  const render = (node, { entries, total }) => {
    const grid = node.querySelector(".grid");
    const before = new Map([...grid.children].map((button) => [View.entryOf(button).id, button]));
    const buttons = entries.map((entry) => before.get(entry.id) ?? button(entry));
    const kept = [...grid.children].every((button, at) => buttons[at] === button);
    if (kept) grid.append(...buttons.slice(grid.children.length));
    else grid.replaceChildren(...buttons);
    const rest = total - entries.length;
    const line = node.querySelector(".more");
    line.textContent = `… und ${rest} weitere`;
    line.hidden = rest <= 0;
    if (unchecked.length > 0) setTimeout(() => check(node));
    node.hidden = entries.length === 0;
    return rest > 0;
  };

  const settled = () => {
    const callbacks = waiting ?? [];
    waiting = null;
    callbacks.forEach((fn) => fn());
  };

  const ask = (node) => {
    const { query, limit, shown, preferred, answered, done } = latest;
    waiting ??= [];
    Catalog.find(query, { preferred, left: [...shown], limit }, (answer) => {
      answered();
      latest.more = render(node, answer);
      done(answer.entries.length > 0, answer.tier);
      settled();
    });
  };

  // The next matches come when the list is scrolled down near their end, when the keyboard
  // reaches their last one, or with a click on the line that counts those left.
  const more = (node) => {
    if (!latest?.more || waiting) return;
    latest.limit += PAGE;
    latest.more = false;
    ask(node);
  };
  const NEAR = 200;
  const build = (list) => {
    const node = View.section({ title: "Weitere Treffer", entries: [] });
    node.id = "results";
    const line = document.createElement("button");
    line.type = "button";
    line.tabIndex = -1;
    line.className = "more";
    line.addEventListener("click", () => more(node));
    const note = document.createElement("p");
    note.className = "undrawn-note";
    note.textContent = "Für Treffer mit Codepunkt statt Zeichen ist keine Schrift installiert.";
    note.hidden = true;
    node.append(note, line);
    node.hidden = true;
    let top = 0;
    list.addEventListener(
      "scroll",
      () => {
        const down = list.scrollTop > top;
        top = list.scrollTop;
        if (down && !node.hidden && line.getBoundingClientRect().top < list.getBoundingClientRect().bottom + NEAR) {
          more(node);
        }
      },
      { passive: true },
    );
    node.addEventListener("focusin", (event) => {
      if (event.target === node.querySelector(".grid").lastElementChild) more(node);
    });
    return node;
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

  return {
    build,
    loadFonts,
    // Looks the query up; texts in `shown` stand above already and are left out. Once the
    // answer is there, `answered` runs first (the index may name more of the entries above),
    // and `done` gets whether the section shows anything and the tier of its closest match.
    show(node, query, { shown, preferred, answered, done }) {
      const limit = latest?.query === query ? latest.limit : PAGE;
      latest = { query, limit, shown, preferred, answered, done, more: false };
      ask(node);
    },
    // Runs `fn` once the latest query's matches are shown, at once when none is awaited: for
    // a key that acts on them.
    whenSettled(fn) {
      if (waiting) waiting.push(fn);
      else fn();
    },
    hide(node) {
      latest = null;
      Catalog.drop();
      node.hidden = true;
      node.querySelector(".grid").replaceChildren();
      settled();
    },
  };
})();
