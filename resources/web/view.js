"use strict";

// Builds the buttons and sections of the palette. Text goes in through
// textContent only.
const View = (() => {
  // An entry can stand in two groups (æ is a letter and a sound), so each
  // button keeps its own entry rather than looking it up by id.
  const entries = new WeakMap();

  const element = (tag, className, text) => {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  };

  const button = (entry) => {
    const node = element("button", "entry");
    node.type = "button";
    node.tabIndex = -1;
    entries.set(node, entry);
    node.setAttribute("aria-label", entry.label);
    node.title = entry.label;
    if (entry.invisible) {
      node.classList.add("named");
      node.append(element("span", "name", entry.name), element("span", "code", entry.codes));
    } else if (entry.open !== undefined) {
      // The dots stand for the selection the pair goes around.
      const glyph = element("span", "glyph");
      glyph.append(entry.open, element("span", "between", "…"), entry.close);
      node.append(glyph);
      node.classList.add("pair");
      node.setAttribute("aria-pressed", "false");
    } else {
      const glyph = element("span", "glyph", entry.glyph);
      node.append(glyph);
      if (entry.modifier) node.classList.add("modifier");
      // The palette's own characters fit their cells but for these; the index's are fitted
      // as they are shown (results.js).
      if (entry.modifier || entry.kind === "mark") Fit.glyph(glyph, entry.glyph, entry.modifier ? "modifier" : "glyph");
    }
    return node;
  };

  // Own groups may share a title with another group; their headings still need ids of their own.
  const headingIds = new Set();
  const headingId = (title) => {
    const base = "group-" + title.toLowerCase().replace(/\W+/g, "-");
    let id = base;
    for (let n = 2; headingIds.has(id); n += 1) id = `${base}-${n}`;
    headingIds.add(id);
    return id;
  };

  const section = (group) => {
    const node = element("section", "group");
    const heading = element("h2", "", group.title);
    heading.id = headingId(group.title);
    node.setAttribute("aria-labelledby", heading.id);
    const grid = element("div", group.wide ? "grid wide" : "grid");
    grid.append(...group.entries.map(button));
    node.append(heading, grid);
    return node;
  };

  // An open pair shows that its next click only closes it.
  const showOpen = (node, open) => {
    const entry = entries.get(node);
    node.setAttribute("aria-pressed", String(open));
    node.title = open ? `${entry.label} – offen, nächster Klick setzt ${entry.close}` : entry.label;
  };

  // A pinned entry wears a mark wherever it stands.
  const showPinned = (node, pinned) => node.classList.toggle("pinned", pinned);

  return { button, section, showOpen, showPinned, entryOf: (node) => entries.get(node) };
})();
