"use strict";

// The entries' context menu: pin to the favourites or unpin. One item, so a click or Enter
// takes it and Escape or a click elsewhere closes it.
const PinMenu = (() => {
  let menu = null;

  const close = () => {
    menu?.remove();
    menu = null;
  };

  // Opens at (x, y) for the entry; `chosen` runs when the user takes the item.
  const open = (entry, { x, y }, chosen) => {
    close();
    menu = document.createElement("div");
    menu.className = "menu";
    menu.setAttribute("role", "menu");
    const item = document.createElement("button");
    item.type = "button";
    item.setAttribute("role", "menuitem");
    item.textContent = Favourites.has(entry) ? "Aus den Favoriten entfernen" : "Zu den Favoriten";
    item.addEventListener("click", () => {
      close();
      chosen();
    });
    item.addEventListener("keydown", (event) => {
      if (event.key === "Escape" || event.key === "Tab") close();
    });
    menu.append(item);
    document.body.append(menu);
    const { width, height } = menu.getBoundingClientRect();
    menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
    return item;
  };

  document.addEventListener(
    "pointerdown",
    (event) => {
      if (menu && !menu.contains(event.target)) close();
    },
    true,
  );

  return { open, close, isOpen: () => menu !== null };
})();
