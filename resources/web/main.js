"use strict";

// Puts the palette together and offers the two functions the application
// calls into the page.
(() => {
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
    recent.hidden = recentGrid.children.length === 0 || search.value.trim() !== "";
  };

  const showMarks = () => {
    for (const node of entries.querySelectorAll(".pair")) View.showOpen(node, Pairs.isOpen(View.entryOf(node)));
  };

  const showRecent = () => {
    const keepFocus = recent.contains(document.activeElement);
    recentGrid.replaceChildren(...Recent.entries().map(View.button));
    showRecentRow();
    showMarks();
    Keyboard.refreshStops(recent);
    // The chosen entry has just moved to the front of the row.
    if (keepFocus) Keyboard.focus(recentGrid.firstElementChild);
  };

  const choose = (entry) => {
    Bridge.post(Pairs.messageFor(entry));
    Recent.use(entry);
    showRecent();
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

  groups.append(...Entries.groups.map(View.section));
  describe(null);
  showRecent();
  Keyboard.refreshStops(entries);

  // Clicking an entry must not move the focus: the button would keep it and
  // the search field would lose its caret.
  entries.addEventListener("mousedown", (event) => {
    if (event.target.closest(".entry")) event.preventDefault();
  });
  entries.addEventListener("click", (event) => {
    const node = event.target.closest(".entry");
    if (node) choose(View.entryOf(node));
  });
  entries.addEventListener("keydown", (event) => {
    if (event.target.closest(".entry")) Keyboard.handle(entries, event, () => search.focus());
  });
  entries.addEventListener("mouseover", (event) => {
    const node = event.target.closest(".entry");
    if (node) describe(node);
  });
  entries.addEventListener("mouseleave", () => {
    describe(entries.contains(document.activeElement) ? document.activeElement : null);
  });
  entries.addEventListener("focusin", (event) => describe(event.target.closest(".entry")));

  search.addEventListener("input", filter);
  search.addEventListener("keydown", (event) => {
    const first = Keyboard.visible(groups)[0];
    if (event.key === "Enter" && first) {
      event.preventDefault();
      choose(View.entryOf(first));
    } else if (event.key === "ArrowDown" && first) {
      event.preventDefault();
      Keyboard.focus(Keyboard.visible(entries)[0]);
    } else if (event.key === "Escape" && search.value !== "") {
      search.value = "";
      filter();
    }
  });

  toast.addEventListener("click", () => Toast.hide(toast));
  Pairs.onChange(showMarks);

  window.tasNativeToast = (title, message) => Toast.show(toast, title, message);
  window.tasKlammerOffen = () => Pairs.markLastOpen();
})();
