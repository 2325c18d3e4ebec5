// Typing into a real GTK text field under Xvfb: this application's keyboard layer beside
// xdotool and beside the field's own limit (as many plain key presses, with flow control).
// Prints, per text length, the time until the field held the whole text and the number of
// wrong characters (edit distance). Run by bench/run.sh inside a private X session.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "x11/KeyboardEvents.h"

namespace {

struct Outcome {
  double seconds = 0;
  std::size_t wrong = 0;
};

std::u32string decode(const std::string& bytes) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3f >> (length - 1));
    for (int k = 1; k < length && i + k < bytes.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
    text += c;
    i += length;
  }
  return text;
}

std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j)
      current[j] = std::min(
          {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// Types with `post` into the emptied field and waits until it holds the text, or until it
// has not changed for a few seconds. One field serves every run: after long typing the
// window manager lags, and a new window would wait for it.
Outcome measure(desktop::TargetField& field, const std::u32string& text,
                const std::function<void()>& post) {
  field.clear();
  const gint64 start = g_get_monotonic_time();
  post();
  const std::string out = field.output();
  std::u32string held;
  auto settled = [&] {
    held = decode(field.contents());
    if (held.size() >= text.size()) return true;
    const gint64 last = std::atoll(desktop::readFile(out + ".time").c_str());
    return last > start && g_get_monotonic_time() - last > 3'000'000;
  };
  while (!settled()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const gint64 last = std::atoll(desktop::readFile(out + ".time").c_str());
  return {static_cast<double>(last - start) / 1e6, editDistance(text, held)};
}

void ownLayer(const std::u32string& text, pid_t pid) {
  AppDelegate::type(utf8(text), pid);
  desktop::waitUntil([] { return !g_main_context_pending(nullptr); });
}

void xdotool(const std::u32string& text, const std::string& options) {
  const std::string file = desktop::temporaryDirectory() + "/text";
  desktop::writeFile(file, utf8(text));
  desktop::shell("xdotool type " + options + " --file " + file);
}

// The same text in plain letters, line breaks kept: the field lays paragraphs out alike.
std::u32string plainText(const std::u32string& text) {
  std::u32string plain = text;
  for (char32_t& c : plain)
    if (c != U'\n') c = U'a';
  return plain;
}

// The field's own limit: plain presses, a round trip every 20.
void plainPresses(const std::u32string& plain) {
  Display* display = XOpenDisplay(nullptr);
  const KeyCode a = XKeysymToKeycode(display, 'a'), enter = XKeysymToKeycode(display, 0xff0d);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const KeyCode code = plain[i] == U'\n' ? enter : a;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (i % 20 == 19) XSync(display, False);
  }
  XSync(display, False);
  XCloseDisplay(display);
}

void report(const char* who, std::size_t length, const Outcome& outcome) {
  std::printf("%-28s %6zu chars  %8.2f s  %6zu wrong\n", who, length, outcome.seconds,
              outcome.wrong);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Services services;
  services.keyboardEvents = x11::makeKeyboardEvents();
  platform::install(std::move(services));
  const bool slowXdotool = argc > 1 && std::string(argv[1]) == "--all";
  desktop::TargetField field;
  for (std::size_t length : {std::size_t{2000}, std::size_t{20000}}) {
    const std::u32string text = mixedText(length);
    const Outcome own = measure(field, text, [&] { ownLayer(text, field.pid()); });
    report("tastova", length, own);
    const std::u32string plain = plainText(text);
    const Outcome limit = measure(field, plain, [&] { plainPresses(plain); });
    report("field limit (plain presses)", length, limit);
    std::printf("%-28s %6zu chars  %8.2f x the limit\n", "tastova / limit", length,
                own.seconds / limit.seconds);
    report("xdotool type --delay 0", length,
           measure(field, text, [&] { xdotool(text, "--delay 0"); }));
    if (length <= 2000 || slowXdotool)
      report("xdotool type", length, measure(field, text, [&] { xdotool(text, ""); }));
  }
  return 0;
}
