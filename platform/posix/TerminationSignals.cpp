// Termination signals as main-loop events: GLib's own self-pipe, not code run in the handler.
#include "posix/TerminationSignals.h"

#include <glib-unix.h>

#include <csignal>

namespace posix {
namespace {

std::function<void()> onSignal;

gboolean heard(gpointer) {
  if (onSignal) onSignal();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void quitOnTerminationSignals(std::function<void()> quit) {
  onSignal = std::move(quit);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, heard, nullptr);
}

}  // namespace posix
