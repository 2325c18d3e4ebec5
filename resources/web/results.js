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

  // Reads on for a while, the rest in the next task; the section changes in a task of its
  // own, so that neither waits for the other.
  const run = () => {
    if (!running) return;
    if (running.finished) {
      const search = running;
      running = null;
      return render(search);
    }
    const until = performance.now() + BUDGET_MS;
    do running.finished = running.search.step();
    while (!running.finished && performance.now() < until);
    channel.port2.postMessage(null);
  };
  channel.port1.onmessage = run;

  return {
    build,
    // Looks the query up; texts in `shown` stand above already and are left out. `done` gets
    // whether the section shows anything, once it does.
    show(node, query, { shown, preferred, done }) {
      const search = Catalog.find(query, { preferred, limit: LIMIT + shown.size });
      running = { node, search, shown, done, finished: false };
      channel.port2.postMessage(null);
    },
    // Finishes the search under way at once, for a key that acts on its outcome.
    settle() {
      if (!running) return;
      while (!running.finished) running.finished = running.search.step();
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
