"use strict";

// The application's only inbound channel; a page opened elsewhere (a plain
// browser) has none, and then a click simply does nothing.
const Bridge = {
  post(message) {
    window.webkit?.messageHandlers?.tas?.postMessage(message);
  },
};
