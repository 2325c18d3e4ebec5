"use strict";

// Puts the palette together and offers the two functions the application
// calls into the page.
(() => {
  const palette = document.body;
  const entries = document.getElementById("entries");
  const groups = document.getElementById("groups");
  const recent = document.getElementById("recent");
  const recentGrid = recent.querySelector(".grid");
  const search = document.getElementById("search");
  const noResults = document.getElementById("no-results");
  const info = document.getElementById("info");
  const toast = document.getElementById("toast");

  // Search results stand alone; the recent row would only repeat some.
  const showRecentRow = () => {
    recent.hidden = search.value.trim() !== "";
  };

  const showMarks = () => {
    for (const node of palette.querySelectorAll(".pair")) View.showOpen(node, Pairs.isOpen(View.entryOf(node)));
  };

  // The row holds what fits on one line, so that it never grows by a line.
  const fitRecent = () => {
    if (recent.hidden) return;
    const columns = getComputedStyle(recentGrid).gridTemplateColumns.split(" ").length;
    [...recentGrid.children].forEach((node, index) => (node.hidden = index >= columns));
    Keyboard.refreshStops(recent);
  };

  const showRecent = () => {
    const keepFocus = recent.contains(document.activeElement);
    recentGrid.replaceChildren(...Recent.entries().map(View.button));
    recent.classList.toggle("unused", recentGrid.children.length === 0);
    showRecentRow();
    showMarks();
    fitRecent();
    // The chosen entry has just moved to the front of the row.
    if (keepFocus) Keyboard.focus(recentGrid.firstElementChild);
  };

  // Under the pointer the row keeps its order until the pointer leaves it: a second
  // click at the same spot inserts the same entry again.
  let recentBehind = false;
  const choose = (entry) => {
    Bridge.post(Pairs.messageFor(entry));
    Recent.use(entry);
    recentBehind = recent.matches(":hover");
    if (!recentBehind) showRecent();
  };

  const filter = () => {
    let found = false;
    for (const section of groups.children) {
      let shown = false;
      for (const node of section.querySelectorAll(".entry")) {
        node.hidden = !Search.matches(View.entryOf(node), search.value);
        shown ||= !node.hidden;
      }
      section.hidden = !shown;
      found ||= shown;
    }
    noResults.hidden = found;
    showRecentRow();
    fitRecent();
    Keyboard.refreshStops(entries);
    // The matches start at the top, wherever the list had been scrolled to.
    entries.scrollTop = 0;
  };

  // The line below the entries names what the pointer or focus is on, and
  // otherwise tells what the pairs do, which a click alone would not show.
  const HINT = "Klammerpaare umschließen die Auswahl";
  const describe = (node) => {
    const entry = node && View.entryOf(node);
    info.textContent = entry ? `${entry.invisible ? "" : entry.glyph + "  "}${entry.name} · ${entry.codes}` : HINT;
  };

  const clearSearch = () => {
    search.value = "";
    filter();
  };

  groups.append(...Entries.groups.map(View.section));
  describe(null);
  showRecent();
  Keyboard.refreshStops(palette);
  new ResizeObserver(fitRecent).observe(recentGrid);

  // Clicking an entry must not move the focus: the button would keep it and
  // the search field would lose its caret.
  palette.addEventListener("mousedown", (event) => {
    if (event.target.closest(".entry")) event.preventDefault();
  });
  palette.addEventListener("click", (event) => {
    const node = event.target.closest(".entry");
    if (node) choose(View.entryOf(node));
  });
  palette.addEventListener("keydown", (event) => {
    if (event.target.closest(".entry")) Keyboard.handle(palette, event, () => search.focus());
  });
  palette.addEventListener("mouseover", (event) => {
    const node = event.target.closest(".entry");
    if (node) describe(node);
  });
  for (const area of [entries, recent]) {
    area.addEventListener("mouseleave", () => describe(document.activeElement.closest(".entry")));
  }
  palette.addEventListener("focusin", (event) => describe(event.target.closest(".entry")));
  recent.addEventListener("mouseleave", () => {
    if (recentBehind) showRecent();
    recentBehind = false;
  });
  // A browser's menu has nothing for the palette; the search field keeps its editing menu.
  palette.addEventListener("contextmenu", (event) => {
    if (event.target !== search) event.preventDefault();
  });
  // A search left behind is gone when the palette comes back.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && search.value !== "") clearSearch();
  });

  search.addEventListener("input", filter);
  search.addEventListener("keydown", (event) => {
    const first = Keyboard.visible(groups)[0];
    if (event.key === "Enter" && first) {
      event.preventDefault();
      choose(View.entryOf(first));
    } else if (event.key === "ArrowDown" && first) {
      event.preventDefault();
      Keyboard.focus(Keyboard.visible(entries)[0]);
    } else if (event.key === "Escape") {
      // The first Escape clears the query, the next gives the keyboard back.
      if (search.value !== "") clearSearch();
      else search.blur();
    }
  });

  // WebKit's :focus-visible leaves out the focus that the arrow keys move by script,
  // so the page notes itself whether the keyboard is in use.
  document.addEventListener("keydown", () => palette.classList.add("keyed"), true);
  document.addEventListener("pointerdown", () => palette.classList.remove("keyed"), true);

  toast.addEventListener("click", () => Toast.hide(toast));
  Pairs.onChange(showMarks);

  window.tasNativeToast = (title, message) => Toast.show(toast, title, message);
  window.tasKlammerOffen = () => Pairs.markLastOpen();
})();
