"use strict";

// The search's matches from the whole index, below those of the palette's own groups. The
// index answers in its own thread; the section changes once the answer to the latest query
// is there.
const Results = (() => {
  const LIMIT = 48;
  // A glyph the page has not drawn before can send the engine through every installed font
  // for one that has it, up to a millisecond or more each: new buttons join the grid a few at
  // a time, each laid out at once, and the rest wait for a later task once a slice has taken
  // this long, so that typing never waits for a whole screen of unknown glyphs.
  const SLICE_MS = 4;
  const QUICK_MS = 1;
  let waiting = null;
  // The placing under way, replaced by a newer answer or stopped by hide.
  let placing = null;

  const build = () => {
    const node = View.section({ title: "Weitere Treffer", entries: [] });
    node.id = "results";
    const more = document.createElement("p");
    more.className = "more";
    node.append(more);
    node.hidden = true;
    return node;
  };

  // Puts `buttons` into the grid in their order. Those in place already stay: a key that
  // leaves the matches as they were changes nothing on screen; only what is new is laid out,
  // slice by slice. `done` runs once all stand.
  const place = (grid, buttons, done) => {
    const old = new Set(grid.children);
    let kept = 0;
    while (kept < buttons.length && grid.children[kept] === buttons[kept]) kept += 1;
    while (grid.children.length > kept) grid.lastElementChild.remove();
    const run = { stopped: false };
    // Glyphs drawn before are quick to lay out: while they are, more join at a time.
    let batch = 1;
    const slice = () => {
      if (run.stopped) return;
      const until = performance.now() + SLICE_MS;
      while (kept < buttons.length && performance.now() < until) {
        const started = performance.now();
        const some = buttons.slice(kept, kept + batch);
        kept += some.length;
        grid.append(...some);
        if (some.some((button) => !old.has(button))) void grid.offsetWidth;
        batch = performance.now() - started < QUICK_MS ? batch * 2 : 1;
      }
      if (kept < buttons.length) return setTimeout(slice);
      placing = null;
      done();
    };
    placing = run;
    slice();
  };

  const stopPlacing = () => {
    if (placing) placing.stopped = true;
    placing = null;
  };

  const render = (node, { entries, total }, done) => {
    stopPlacing();
    const grid = node.querySelector(".grid");
    const before = new Map([...grid.children].map((button) => [View.entryOf(button).id, button]));
    const buttons = entries.map((entry) => before.get(entry.id) ?? View.button(entry));
    const rest = total - entries.length;
    node.querySelector(".more").textContent = rest > 0 ? `… und ${rest} weitere: Suche verfeinern` : "";
    node.hidden = entries.length === 0;
    place(grid, buttons, done);
  };

  const settled = () => {
    const callbacks = waiting ?? [];
    waiting = null;
    callbacks.forEach((fn) => fn());
  };

  return {
    build,
    // Looks the query up; texts in `shown` stand above already and are left out. Once the
    // answer is there, `answered` runs first (the index may name more of the entries above),
    // and `done` gets whether the section shows anything once its buttons stand.
    show(node, query, { shown, preferred, answered, done }) {
      waiting ??= [];
      // What an older answer had still to place would settle the newer query too early.
      stopPlacing();
      Catalog.find(query, { preferred, left: [...shown], limit: LIMIT }, (answer) => {
        answered();
        render(node, answer, () => {
          done(answer.entries.length > 0);
          settled();
        });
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
      stopPlacing();
      node.hidden = true;
      node.querySelector(".grid").replaceChildren();
      settled();
    },
  };
})();
