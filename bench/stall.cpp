// The longest stall of the application's main loop while its X11 keyboard layer types 20 000
// keymap-heavy characters into a GtkTextView that takes about 50 characters a second: a timer
// of the loop every 50 ms notes the gaps between its ticks. After a window of typing the field
// is closed, as a user may close it; the typing then ends and the window's figures are printed.
// Run by bench/stall.sh inside a private X session.
#include <glib.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "AppDelegate.h"
#include "Desktop.h"
#include "posix/Posix.h"
#include "typing_fields.h"
#include "typing_texts.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

namespace {

constexpr std::size_t kCharacters = 20000;
constexpr guint kTickMs = 50;
constexpr auto kWindow = std::chrono::seconds(20);

struct Ticks {
  gint64 last = 0;
  gint64 longest = 0;
  unsigned count = 0;
};

gboolean tick(gpointer data) {
  auto& ticks = *static_cast<Ticks*>(data);
  const gint64 now = g_get_monotonic_time();
  ticks.longest = std::max(ticks.longest, now - ticks.last);
  ticks.last = now;
  ++ticks.count;
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main() {
  platform::Services services;
  services.keyboardEvents = x11::makeKeyboardEvents(x11::makePasteboard(), posix::makeSystemLog());
  platform::install(std::move(services));
  bool handedBack = false;
  platform::KeyboardEvents::shared().setUntypedHandler(
      [&handedBack](std::u16string) { handedBack = true; });

  setenv("INPUT_TARGET_SLOW_MS", "20", 1);
  auto field = bench::gtkField(false);
  field->clear(kCharacters);
  const std::string text = utf8(bench::keymapHeavy(kCharacters));

  Ticks ticks;
  const gint64 start = ticks.last = g_get_monotonic_time();
  g_timeout_add(kTickMs, tick, &ticks);
  const pid_t pid = field->pid();
  std::thread closer([pid] {
    std::this_thread::sleep_for(kWindow);
    kill(pid, SIGTERM);
  });
  AppDelegate::type(text, pid);
  const gint64 posted = g_get_monotonic_time();
  // The application's loop, until the layer has let go of the text: the closed field's rest
  // is handed back (a layer that never hands it back gets a second after the window).
  const gint64 end = start + std::chrono::microseconds(kWindow + std::chrono::seconds(1)).count();
  while (!handedBack && g_get_monotonic_time() < end) g_main_context_iteration(nullptr, TRUE);
  tick(&ticks);
  closer.join();
  // A tick late by more than its interval is the loop standing still.
  std::printf(
      "posting: %.1f ms; in %.1f s of typing the longest main-loop stall: %.1f ms "
      "(%u ticks of %u ms)\n",
      (posted - start) / 1000.0, (g_get_monotonic_time() - start) / 1e6,
      (ticks.longest - kTickMs * 1000) / 1000.0, ticks.count, kTickMs);
  platform::install({});
  return 0;
}
