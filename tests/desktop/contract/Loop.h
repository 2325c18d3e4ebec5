#pragma once

#include <glib.h>

#include <functional>

namespace contract {

// Turns the default main context until `done` holds; false after a deadline no healthy run
// comes near. A ticking source wakes the loop to look at the deadline.
inline bool runLoopUntil(const std::function<bool()>& done) {
  const gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
  const guint tick = g_timeout_add(
      50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  return done();
}

}  // namespace contract
