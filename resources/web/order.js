"use strict";

// Puts the children of a node in the order of their scores, lowest first, those of equal
// score (and all of them once the search is over) in the order they were built in.
const Order = (() => {
  const built = new WeakMap();

  // Notes the children's order as built: after a grid or the list has been made anew.
  const remember = (parent) => [...parent.children].forEach((node, at) => built.set(node, at));

  // `scored` holds [child, score] pairs, null for those without one, which go last. Only a
  // changed order moves nodes: a key that leaves it lays nothing out anew.
  const arrange = (parent, scored) => {
    const key = (score) => score ?? Infinity;
    const sorted = scored
      .map(([node, score]) => ({ node, score: key(score), at: built.get(node) ?? Infinity }))
      .sort((a, b) => a.score - b.score || a.at - b.at)
      .map(({ node }) => node);
    const children = [...parent.children];
    const placed = new Set(sorted);
    if (sorted.some((node, at) => children[at] !== node)) {
      parent.append(...sorted, ...children.filter((node) => !placed.has(node)));
    }
  };

  return { remember, arrange };
})();
