"use strict";

// Every character by name, from the index built out of the Unicode and CLDR data. The index
// lives in a worker of its own (index-worker.js), started only once the search or the emoji
// group needs it: the page never reads nor searches it itself, and its first paint never
// waits for it. Only the latest query is answered.
const Catalog = (() => {
  let worker = null;
  // Whether the index has arrived, or is known not to come; failed when it will not.
  let arrived = false;
  let failed = false;
  const listeners = [];
  const emojiWanted = [];
  let asked = 0;
  let latest = null;
  // The names in the index of the page's entries, by their texts.
  const indexNames = new Map();
  // The worker's first script, one blob for every start.
  let boot = null;

  const settle = () => {
    arrived = true;
    listeners.splice(0).forEach((fn) => fn());
  };
  // What the page is told when there is no index to ask.
  const answerEmpty = () => {
    failed = true;
    worker?.terminate();
    worker = null;
    settle();
    emojiWanted.splice(0).forEach((fn) => fn([]));
    const waiting = latest;
    latest = null;
    waiting?.answer({ entries: [], total: 0 });
  };

  const received = ({ data }) => {
    if (data.loaded !== undefined) {
      for (const [text, search] of data.names) indexNames.set(text, search);
      return data.loaded ? settle() : answerEmpty();
    }
    if (data.emoji) return emojiWanted.splice(0).forEach((fn) => fn(data.emoji.map(Entries.revive)));
    // An answer to a query the page has moved on from is dropped.
    if (data.id !== latest?.id) return;
    const { answer } = latest;
    latest = null;
    answer({ entries: data.records.map(Entries.revive), total: data.total, tier: data.records[0]?.tier });
  };

  // A worker from a file the page names would count as another origin for the engine; one
  // from a blob of the page's own counts as the page's, and it loads its script from the
  // page's folder.
  const start = () => {
    if (worker || failed) return;
    const folder = new URL(".", location.href).href;
    const script = `importScripts(${JSON.stringify(folder + "index-worker.js")});`;
    try {
      boot ??= URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
      worker = new Worker(boot);
    } catch {
      return answerEmpty();
    }
    worker.addEventListener("message", received);
    worker.addEventListener("error", answerEmpty);
    const texts = [...Entries.groups, ...Own.groups].flatMap((group) => group.entries.flatMap((e) => e.text ?? []));
    worker.postMessage({ folder, texts });
  };

  const ask = (message) => {
    if (failed) return answerEmpty();
    start();
    worker?.postMessage(message);
  };

  return {
    loaded: () => arrived,
    // Starts loading the index once; `done` runs when it has arrived (at once if it had).
    load(done) {
      if (done && arrived) queueMicrotask(done);
      else if (done) listeners.push(done);
      start();
    },

    // How closely the index's names of the page's entry match the prepared query (names.js),
    // null without a match or before the index has arrived.
    closeness: (text, query) => (indexNames.has(text) ? IndexNames.closeness(indexNames.get(text), query) : null),

    // Looks the query up; `answer` gets the matching entries, closest first, those with a
    // text in `preferred` (recent and favourite ones) before all others, none with a text in
    // `left`, at most `limit` of them, and in `total` how many matched besides those left
    // out. A newer query, or `drop`, takes the place of one not yet answered.
    find(query, { preferred = [], left = [], limit }, answer) {
      asked += 1;
      latest = { id: asked, query, answer };
      ask({ id: asked, query, preferred, left, limit });
    },
    drop() {
      latest = null;
      worker?.postMessage({ drop: true });
    },

    // Lets the index go while the palette is away, unless something waits for it: the
    // worker's memory is most of what the index costs.
    release() {
      if (!worker || latest || listeners.length > 0 || emojiWanted.length > 0) return;
      worker.terminate();
      worker = null;
      arrived = false;
    },

    // The emoji group's entries, in CLDR's order, skin tones only through the search.
    emoji(done) {
      emojiWanted.push(done);
      ask({ emoji: true });
    },
  };
})();
