#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

// The application's side of the page guard.
namespace pagefolder {

// A new web context whose web processes load the page guard and are told, as each starts, the
// folder `*folder` then holds (none yet: no file loads). Null when the guard is not installed
// beside the program, so that no page is shown unguarded. `folder` must outlive the context's
// "initialize-web-extensions" handler (disconnect it by `folder`).
WebKitWebContext* newGuardedContext(const std::filesystem::path* folder);

// Turns off what connects without a request the guard could refuse: WebSockets, and the
// connections and look-ups ahead of time for preconnect and DNS-prefetch hints.
void closeUnguardedConnections(WebKitSettings* settings);

}  // namespace pagefolder
