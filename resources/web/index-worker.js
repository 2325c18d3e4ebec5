"use strict";

// The index's own thread: it loads the whole character index and answers the page's queries,
// so that neither reading nor searching the index ever holds up typing. Only the latest query
// is answered: one that a newer query overtakes is dropped between two slices of its search.
(() => {
  const BUDGET_MS = 8;
  // Texts of the page's own entries, which the index may name in more words than the page.
  let pageTexts = [];
  let wanted = null;
  let running = null;
  let scheduled = false;
  const turn = new MessageChannel();
  const schedule = () => {
    if (!scheduled) turn.port2.postMessage(null);
    scheduled = true;
  };
  // Whether the index has arrived: the search's script and the index both loaded.
  const ready = () => typeof IndexSearch !== "undefined" && IndexSearch.arrived();

  const load = ({ folder, texts }) => {
    pageTexts = texts;
    self.tasIndexArrived = (...parts) => IndexSearch.arrive(...parts);
    try {
      importScripts(folder + "names.js", folder + "index-search.js", folder + "index.js");
    } catch {
      // Without its index the page still searches its own entries.
    }
    delete self.tasIndexArrived;
    // The page weighs its own entries by their names here as the user types.
    const names = ready() ? texts.map((text) => [text, IndexSearch.searchText(text)]) : [];
    postMessage({ loaded: ready(), names: names.filter(([, search]) => search !== null) });
  };

  const answer = ({ id }, search) => postMessage({ id, ...search.result() });

  // Searches for a while, and on in a later task, where a newer query may have come.
  const work = () => {
    scheduled = false;
    if (!wanted) return;
    if (!ready()) {
      postMessage({ id: wanted.id, records: [], total: 0 });
      wanted = null;
      return;
    }
    if (running?.message !== wanted) {
      // The page's entries that the index names stand above already, as those in `left` do.
      const left = [...wanted.left, ...IndexSearch.named(pageTexts, wanted.query)];
      running = { message: wanted, search: IndexSearch.find(wanted.query, { ...wanted, left }) };
    }
    const until = performance.now() + BUDGET_MS;
    let finished;
    do finished = running.search.step();
    while (!finished && performance.now() < until);
    if (!finished) return schedule();
    answer(running.message, running.search);
    running = null;
    wanted = null;
  };
  turn.port1.onmessage = work;

  onmessage = ({ data }) => {
    if (data.folder) load(data);
    else if (data.emoji) postMessage({ emoji: ready() ? IndexSearch.emoji() : [] });
    else if (data.drop) wanted = running = null;
    else {
      // A search under way goes on with the newer query at its next turn.
      wanted = data;
      schedule();
    }
  };
})();
