"use strict";

// Puts the palette together and offers the two functions the application
// calls into the page.
(() => {
  const palette = document.body;
  const entries = document.getElementById("entries");
  const groups = document.getElementById("groups");
  const recent = document.getElementById("recent");
  const recentGrid = recent.querySelector(".grid");
  const clearRecent = document.getElementById("clear-recent");
  const search = document.getElementById("search");
  const noResults = document.getElementById("no-results");
  const info = document.getElementById("info");
  const toast = document.getElementById("toast");

  const favourites = View.section({ title: "Favoriten", entries: [] });
  favourites.id = "favourites";
  const emoji = View.section({ title: "Emoji", entries: [] });
  emoji.id = "emoji";
  const results = Results.build(entries);
  // The groups a query filters, in the palette's order.
  const filtered = () => [favourites, ...groups.querySelectorAll(".group.fixed")];

  const searching = () => search.value.trim() !== "";

  // Search results stand alone; the recent row would only repeat some.
  const showRecentRow = () => {
    recent.hidden = searching();
  };

  const showMarks = () => {
    for (const node of palette.querySelectorAll(".pair")) View.showOpen(node, Pairs.isOpen(View.entryOf(node)));
    for (const node of palette.querySelectorAll(".entry")) View.showPinned(node, Favourites.has(View.entryOf(node)));
  };

  // The row holds what fits on one line, so that it never grows by a line. Its columns are
  // counted when it is laid out anyway, as it resizes, and kept: counting them as a key
  // shows the row again would lay out every entry before the page is painted.
  let recentColumns = null;
  const countRecentColumns = () => {
    recentColumns = getComputedStyle(recentGrid).gridTemplateColumns.split(" ").length;
  };
  const fitRecent = () => {
    // Hidden, or still empty, the row has no columns to count.
    if (recent.hidden || recentGrid.children.length === 0) return;
    if (recentColumns === null) countRecentColumns();
    [...recentGrid.children].forEach((node, index) => (node.hidden = index >= recentColumns));
    Keyboard.refreshStops(recent);
  };
  // The heading is as wide as the row but keeps its height: the row's grid grows and shrinks
  // as entries are hidden, which within the observer's callback would resize what it observes.
  // A width that changed while a search hid the row is seen once the row shows again.
  const recentResized = ([{ contentRect }]) => {
    if (contentRect.width === 0) return;
    recentColumns = null;
    fitRecent();
  };

  const showRecent = () => {
    const keepFocus = recent.contains(document.activeElement);
    recentGrid.replaceChildren(...Recent.entries().map(View.button));
    recent.classList.toggle("unused", recentGrid.children.length === 0);
    clearRecent.hidden = recentGrid.children.length === 0;
    showRecentRow();
    showMarks();
    fitRecent();
    // The chosen entry has just moved to the front of the row.
    if (keepFocus && recentGrid.firstElementChild) Keyboard.focus(recentGrid.firstElementChild);
  };

  // The closest match of each group and of the index's results, by rank (names.js): the
  // groups stand in that order while searching, the palette's own before the index's within
  // a rank.
  const closestRanks = new Map();
  const resultsTitle = results.querySelector("h2");
  const arrangeGroups = () => {
    Order.arrange(
      groups,
      [...groups.children].map((section) => [section, searching() ? (closestRanks.get(section) ?? null) : 0]),
    );
    // Above every group the index's matches are no further ones.
    const first = [...groups.children].find((section) => !section.hidden);
    const title = first === results ? "Treffer" : "Weitere Treffer";
    if (resultsTitle.textContent !== title) resultsTitle.textContent = title;
  };

  // Hides the entries of the groups that do not match the query and puts the closest matches
  // first; returns the texts shown.
  const filterGroups = (query) => {
    const shown = new Set();
    for (const section of filtered()) {
      const grid = section.querySelector(".grid");
      const scored = [...grid.children].map((node) => {
        const entry = View.entryOf(node);
        const score = Search.scoreOf(entry, query);
        // Unchanged entries are left alone: the answer of the index filters them a second time.
        const hide = score === null;
        if (node.hidden !== hide) node.hidden = hide;
        if (!hide) shown.add(entry.text ?? entry.open + entry.close);
        return [node, score];
      });
      Order.arrange(grid, scored);
      const closest = scored.reduce((best, [, score]) => (score !== null && score < best ? score : best), Infinity);
      const any = closest !== Infinity;
      closestRanks.set(section, any ? IndexNames.rankOf(IndexNames.tierOf(closest)) : null);
      if (section.hidden === any) section.hidden = !any;
    }
    arrangeGroups();
    return shown;
  };

  // Whether the list stands scrolled away from its top, as its scroll events tell: asking the
  // list itself, or setting its scroll position, would lay the page out within the key.
  let scrolledDown = false;
  entries.addEventListener("scroll", () => (scrolledDown = entries.scrollTop > 0), { passive: true });

  const filter = () => {
    const query = search.value;
    const shown = filterGroups(query);
    emoji.hidden = searching();
    // Until the index has answered, "no match" would be premature.
    noResults.hidden = true;
    if (searching()) {
      const preferred = [...Favourites.entries(), ...Recent.entries()].flatMap((entry) => entry.text ?? []);
      // The index's names of the groups' entries may have arrived after the key.
      const named = Catalog.loaded();
      const answered = () => {
        if (!named) for (const text of filterGroups(query)) shown.add(text);
      };
      const done = (more, tier) => {
        closestRanks.set(results, more ? IndexNames.rankOf(tier) : null);
        arrangeGroups();
        noResults.hidden = shown.size > 0 || more || !searching();
        Keyboard.refreshStops(entries);
      };
      Results.show(results, query, { shown, preferred, answered, done });
    } else {
      Results.hide(results);
    }
    showRecentRow();
    fitRecent();
    Keyboard.refreshStops(entries);
    // The matches start at the top, wherever the list had been scrolled to.
    if (scrolledDown) entries.scrollTop = 0;
  };

  // Rebuilding the favourites moves what stands below them: under the pointer that waits
  // until the pointer leaves the list, so that a second click meets the same entry.
  let favouritesBehind = false;
  const showFavourites = () => {
    const focused = document.activeElement.closest?.(".entry");
    const before = focused?.getBoundingClientRect().top;
    const grid = favourites.querySelector(".grid");
    grid.replaceChildren(...Favourites.entries().map(View.button));
    Order.remember(grid);
    favourites.hidden = grid.children.length === 0;
    if (searching()) filter();
    showMarks();
    Keyboard.refreshStops(favourites);
    // A keyboard user keeps the focused entry where it was on screen.
    if (focused?.isConnected) entries.scrollTop += focused.getBoundingClientRect().top - before;
  };
  // Where the pointer last was: the menu that pinned may have stood over the list.
  let pointer = { x: -1, y: -1 };
  const pointerOverList = () => entries.contains(document.elementFromPoint(pointer.x, pointer.y));
  const showFavouritesBehind = () => {
    if (favouritesBehind) showFavourites();
    favouritesBehind = false;
  };
  document.addEventListener(
    "pointermove",
    (event) => {
      pointer = { x: event.clientX, y: event.clientY };
      // The list sees no pointer leave when the pointer never entered it: the menu stood there.
      if (favouritesBehind && !pointerOverList()) showFavouritesBehind();
    },
    true,
  );
  const favouritesChanged = (byPointer) => {
    showMarks();
    favouritesBehind = byPointer && pointerOverList();
    if (!favouritesBehind) showFavourites();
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

  // The emoji are many: they become buttons once their group comes near the screen.
  let emojiAsked = false;
  const fillEmoji = (found) => {
    emoji.querySelector(".grid").append(...found.map(View.button));
    showMarks();
    Keyboard.refreshStops(emoji);
  };
  new IntersectionObserver(
    (seen) => {
      if (emojiAsked || !seen.some((item) => item.isIntersecting)) return;
      emojiAsked = true;
      Catalog.emoji(fillEmoji);
    },
    { root: entries, rootMargin: "300px" },
  ).observe(emoji);

  const sections = [...Entries.groups, ...Own.groups].map(View.section);
  for (const section of sections) section.classList.add("fixed");
  groups.append(favourites, ...sections, emoji, results);
  for (const node of [groups, ...groups.querySelectorAll(".grid")]) Order.remember(node);
  describe(null);
  showFavourites();
  showRecent();
  Keyboard.refreshStops(palette);
  Results.loadFonts();
  new ResizeObserver(recentResized).observe(recent.querySelector(".heading"));
  if (Own.problem) Toast.show(toast, "Eigene Einträge", Own.problem);

  const togglePin = (entry, byPointer) => {
    Favourites.toggle(entry);
    favouritesChanged(byPointer);
  };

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
    const node = event.target.closest(".entry");
    if (!node) return;
    const entry = View.entryOf(node);
    if (event.key === "f" || event.key === "F") {
      event.preventDefault();
      togglePin(entry, false);
    } else if (event.key === "ContextMenu" || (event.shiftKey && event.key === "F10")) {
      event.preventDefault();
      const { left, bottom } = node.getBoundingClientRect();
      PinMenu.open(entry, { x: left, y: bottom }, () => {
        togglePin(entry, false);
        if (node.isConnected) Keyboard.focus(node);
      }).focus();
    } else if (event.altKey && favourites.contains(node) && ["ArrowLeft", "ArrowRight"].includes(event.key)) {
      // Alt with an arrow moves a favourite within the group; the focus goes with it.
      event.preventDefault();
      if (!Favourites.move(entry, event.key === "ArrowLeft" ? -1 : 1)) return;
      showFavourites();
      const moved = [...favourites.querySelectorAll(".entry")].find((other) => View.entryOf(other).id === entry.id);
      Keyboard.focus(moved);
    } else {
      Keyboard.handle(palette, event, () => search.focus());
    }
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
  entries.addEventListener("mouseleave", showFavouritesBehind);
  clearRecent.addEventListener("click", () => {
    Recent.clear();
    showRecent();
  });
  // The browser's menu has nothing for the palette: entries offer pinning instead, and the
  // search field keeps its editing menu.
  palette.addEventListener("contextmenu", (event) => {
    if (event.target === search) return;
    event.preventDefault();
    const node = event.target.closest(".entry");
    if (node)
      PinMenu.open(View.entryOf(node), { x: event.clientX, y: event.clientY }, () =>
        togglePin(View.entryOf(node), true),
      );
  });
  // A search left behind is gone when the palette comes back, and the index loads again
  // with the next search.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "hidden") return;
    if (search.value !== "") clearSearch();
    Catalog.release();
  });

  // The index loads when the search is first wanted.
  search.addEventListener("focus", () => Catalog.load());
  search.addEventListener("input", filter);
  search.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === "ArrowDown") {
      // They act on the matches of what has been typed, the index's among them.
      event.preventDefault();
      const key = event.key;
      Results.whenSettled(() => {
        const first = Keyboard.visible(groups)[0];
        if (!first) return;
        if (key === "Enter") choose(View.entryOf(first));
        else Keyboard.focus(Keyboard.visible(entries)[0]);
      });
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
