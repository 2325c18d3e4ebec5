"use strict";

// The search's matches from the whole index, below those of the palette's own groups. The
// index is read a few slices per task, so that typing never waits for a broad query; the
// section changes once the reading is done.
const Results = (() => {
  const LIMIT = 48;
  const BUDGET_MS = 5;
  let running = null;
  const channel = new MessageChannel();

  const build = () => {
    const node = View.section({ title: "Weitere Treffer", entries: [] });
    node.id = "results";
    const more = document.createElement("p");
    more.className = "more";
    node.append(more);
    node.hidden = true;
    return node;
  };

  const render = ({ node, search, shown, done }) => {
    const { entries, total } = search.result();
    const candidates = entries.filter((entry) => !shown.has(entry.text));
    const fresh = candidates.slice(0, LIMIT);
    node.querySelector(".grid").replaceChildren(...fresh.map(View.button));
    const rest = total - entries.length + candidates.length - fresh.length;
    node.querySelector(".more").textContent = rest > 0 ? `… und ${rest} weitere: Suche verfeinern` : "";
    node.hidden = fresh.length === 0;
    done(fresh.length > 0);
  };

  // Reads on for a while; the rest follows in the next task.
  const run = () => {
    if (!running) return;
    const until = performance.now() + BUDGET_MS;
    let finished = running.search.step();
    while (!finished && performance.now() < until) finished = running.search.step();
    if (!finished) return channel.port2.postMessage(null);
    const search = running;
    running = null;
    render(search);
  };
  channel.port1.onmessage = run;

  return {
    build,
    // Looks the query up; texts in `shown` stand above already and are left out. `done` gets
    // whether the section shows anything, once it does.
    show(node, query, { shown, preferred, done }) {
      const search = Catalog.find(query, { preferred, limit: LIMIT + shown.size });
      running = { node, search, shown, done };
      run();
    },
    // Finishes the search under way at once, for a key that acts on its outcome.
    settle() {
      if (!running) return;
      while (!running.search.step());
      const search = running;
      running = null;
      render(search);
    },
    hide(node) {
      running = null;
      node.hidden = true;
      node.querySelector(".grid").replaceChildren();
    },
  };
})();
