"use strict";

// The panel's focus rule, told to the application on a private channel: the page needs the
// keyboard only while one of its editable elements has the focus. When that focus goes
// nowhere while the page still has the keyboard (the page let go of its field, on Escape
// say), the keyboard goes "back".
(() => {
  const channel = window.webkit?.messageHandlers?.tastovaPanelFocus;
  if (!channel) return;
  const editable = (node) =>
    node instanceof Element &&
    (node.isContentEditable ||
      node.matches(
        "textarea, select, input:not([type=button]):not([type=submit])" +
          ":not([type=reset]):not([type=checkbox]):not([type=radio])",
      ));
  const tell = (needs) => channel.postMessage(needs);
  document.addEventListener("focusin", (event) => tell(editable(event.target)), true);
  // A click into a field that kept the page's focus after the palette gave up the keyboard.
  document.addEventListener(
    "pointerdown",
    (event) => {
      if (editable(event.target)) tell(true);
    },
    true,
  );
  // Escape anywhere else than in a field, which has an Escape of its own, or the pin menu,
  // which it closes, gives the keyboard back.
  document.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || editable(event.target) || event.target.closest?.(".menu")) return;
    event.target.blur?.();
    tell("back");
  });
  document.addEventListener(
    "focusout",
    (event) => {
      if (editable(event.target)) tell(event.relatedTarget === null && document.hasFocus() ? "back" : false);
    },
    true,
  );
})();
