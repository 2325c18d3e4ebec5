"use strict";

// The notice the application shows when it could not type and copied the
// text instead. Title and message arrive from outside the page: they only
// ever become text nodes, and invisible characters are spelt out by name.
const Toast = (() => {
  const SHOWN_MS = 5000;
  const invisibleNames = new Map(
    Entries.groups
      .flatMap((g) => g.entries)
      .filter((e) => e.invisible)
      .map((e) => [e.text, e.name]),
  );

  const readable = (text) => {
    const nodes = [];
    let plain = "";
    for (const char of text) {
      const name = invisibleNames.get(char);
      if (name === undefined) {
        plain += char;
        continue;
      }
      if (plain) nodes.push(document.createTextNode(plain));
      plain = "";
      const chip = document.createElement("span");
      chip.className = "invisible";
      chip.textContent = name;
      nodes.push(chip);
    }
    if (plain) nodes.push(document.createTextNode(plain));
    return nodes;
  };

  const paragraph = (className, nodes) => {
    const node = document.createElement("p");
    node.className = className;
    node.append(...nodes);
    return node;
  };

  let timer = 0;

  // The region stays in place and only its content comes and goes, so that
  // screen readers announce each notice.
  const hide = (region) => {
    clearTimeout(timer);
    region.replaceChildren();
  };

  const show = (region, title, message) => {
    const text = readable(String(message ?? ""));
    const card = document.createElement("div");
    card.className = "toast";
    card.append(paragraph("toast-title", [String(title ?? "").trim()]));
    if (text.length > 0) card.append(paragraph("toast-text", text));
    region.replaceChildren(card);
    clearTimeout(timer);
    timer = setTimeout(() => hide(region), SHOWN_MS);
  };

  return { show, hide };
})();
