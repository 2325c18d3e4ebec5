"use strict";

// Arrow-key movement between entries. Each grid is one Tab stop (the entry
// last focused in it); the arrows move freely across grids, Up and Down by
// what is on screen above and below.
const Keyboard = (() => {
  const visible = (root) => [...root.querySelectorAll(".entry")].filter((b) => b.offsetParent !== null);

  const centre = (rect) => rect.left + rect.width / 2;

  const vertical = (items, from, down) => {
    const here = from.getBoundingClientRect();
    const rows = items
      .map((node) => ({ node, rect: node.getBoundingClientRect() }))
      .filter(({ rect }) => (down ? rect.top >= here.bottom - 1 : rect.bottom <= here.top + 1));
    if (rows.length === 0) return null;
    const rowTop = (down ? Math.min : Math.max)(...rows.map(({ rect }) => rect.top));
    const row = rows.filter(({ rect }) => Math.abs(rect.top - rowTop) < 1);
    const distance = ({ rect }) => Math.abs(centre(rect) - centre(here));
    return row.reduce((best, item) => (distance(item) < distance(best) ? item : best)).node;
  };

  const moves = {
    ArrowLeft: (items, from) => items[items.indexOf(from) - 1],
    ArrowRight: (items, from) => items[items.indexOf(from) + 1],
    ArrowDown: (items, from) => vertical(items, from, true),
    ArrowUp: (items, from) => vertical(items, from, false),
    Home: (items) => items[0],
    End: (items) => items[items.length - 1],
  };

  // Makes the node its grid's Tab stop and moves the focus there.
  const focus = (node) => {
    for (const other of node.parentElement.children) other.tabIndex = other === node ? 0 : -1;
    node.focus();
    node.scrollIntoView({ block: "nearest" });
  };

  // Shown unless it or a group around it is hidden; asks nothing of the layout, so that a
  // key in the search field does not lay the page out before it is painted.
  const shown = (node) => node.closest("[hidden]") === null;

  // Every grid needs a visible Tab stop after filtering or rebuilding.
  const refreshStops = (root) => {
    for (const grid of root.querySelectorAll(".grid")) {
      if (!shown(grid) || grid.querySelector(".entry[tabindex='0']:not([hidden])")) continue;
      const first = [...grid.children].find((b) => !b.hidden);
      if (first) for (const b of grid.children) b.tabIndex = b === first ? 0 : -1;
    }
  };

  // leaveUp runs for Up on the top row, which hands the focus back above.
  const handle = (root, event, leaveUp) => {
    const move = moves[event.key];
    if (!move) return;
    event.preventDefault();
    const next = move(visible(root), event.target.closest(".entry"));
    if (next) focus(next);
    else if (event.key === "ArrowUp") leaveUp();
  };

  return { visible, focus, refreshStops, handle };
})();
