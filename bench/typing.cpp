// Typing into real fields under Xvfb: this application's keyboard layer and its own "--type"
// path beside the field's own limit (as many plain key presses, with flow control), for
// several classes of text; xdotool beside them on the mixed text; and the latency from a click
// on a palette entry to the first character in the field. Prints the time until the field held
// the whole text, its ratio to the limit and the number of wrong characters (edit distance).
// Run by bench/run.sh inside a private X session.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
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
#include "own_keys.h"
#include "posix/Posix.h"
#include "typing_fields.h"
#include "typing_texts.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

namespace {

using bench::Field;

struct Outcome {
  double seconds = 0;  // from the start (or the first change) to the last change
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

// Where a text arrived wrong, on the error stream: the first difference and what follows.
void showFirstDifference(const std::u32string& text, const std::u32string& held) {
  std::size_t at = 0;
  while (at < text.size() && at < held.size() && text[at] == held[at]) ++at;
  std::fprintf(stderr,
               "  first difference at %zu of %zu (held %zu): expected \"%s\", held \"%s\"\n", at,
               text.size(), held.size(), utf8(text.substr(at, 12)).c_str(),
               utf8(held.substr(std::min(at, held.size()), 12)).c_str());
}

// Types with `post` into the emptied field and waits until it holds the whole text, or until
// it has not changed for a few seconds. `fromFirstChange`: time from the field's first change
// rather than from the call (the path starts a process before it types).
Outcome measure(Field& field, const std::u32string& text, const std::function<void()>& post,
                bool fromFirstChange = false) {
  field.clear(text.size());
  const gint64 start = g_get_monotonic_time();
  post();
  // Asking how far the field got costs the target time: only now and then. A path that
  // typed nothing at all gives up after a while.
  auto stalled = [&] {
    auto [first, last] = field.changes();
    const gint64 now = g_get_monotonic_time();
    return last > start ? now - last > 3'000'000 : now - start > 30'000'000;
  };
  // The main loop turns meanwhile, as the application's does: the keyboard layer types from
  // it. A timer wakes it to look at the field.
  const guint wake = g_timeout_add(
      2, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  for (gint64 asked = start; !field.whole();) {
    if (g_get_monotonic_time() - asked > 500'000) {
      if (stalled()) break;
      asked = g_get_monotonic_time();
    }
    g_main_context_iteration(nullptr, TRUE);
  }
  g_source_remove(wake);
  const auto [first, last] = field.changes();
  const gint64 from = fromFirstChange ? first : start;
  const std::u32string held = decode(field.contents());
  const std::size_t wrong = editDistance(text, held);
  if (wrong) showFirstDifference(text, held);
  return {static_cast<double>(last - from) / 1e6, wrong};
}

// Bindings left for a terminal that cannot confirm it read its keys are given back on a
// timer of the main loop (after the typing's own pause): let it run until the keyboard map
// is the one from before, or they would narrow the next path's spare codes.
std::string keyboardMap() { return desktop::shell("xmodmap -pke"); }
std::string mapAtStart;

void settleKeyboard() {
  desktop::waitUntil([] { return keyboardMap() == mapAtStart; }, std::chrono::seconds(10));
}

void ownLayer(const std::u32string& text, pid_t pid) {
  AppDelegate::type(utf8(text), pid);
  desktop::waitUntil([] { return !g_main_context_pending(nullptr); });
}

// The application itself, started with "--type": it types into the active window once it
// is up. Ends it once the field is whole or has settled.
class TypeSwitch {
 public:
  explicit TypeSwitch(const std::u32string& text) : home_(desktop::temporaryDirectory()) {
    const std::string bundle = std::getenv("TASTOVA_BUNDLE");
    setenv("HOME", home_.c_str(), 1);
    child_ = std::make_unique<desktop::Child>(
        std::vector<std::string>{bundle + "/Contents/MacOS/Tastova", "--type", utf8(text)});
  }

 private:
  std::string home_;
  std::unique_ptr<desktop::Child> child_;
};

void xdotool(const std::u32string& text) {
  const std::string file = desktop::temporaryDirectory() + "/text";
  desktop::writeFile(file, utf8(text));
  desktop::shell("xdotool type --delay 0 --file " + file);
}

// The bench's own connection for the limits. It stays open: the server drops key events still
// queued from a client that closes its own.
Display* display() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

// A GTK field's work per key grows with the length of its paragraph: from 10 000 characters
// on, a field that takes line breaks gets its texts in lines of 72, as
// bench/typing-windows.sh types them.
bool inLines(const Field& field, std::size_t length) {
  return field.multiline() && length >= 10000;
}
bool breaksLineAt(std::size_t i, std::size_t length) { return i % 72 == 71 && i + 1 < length; }

std::u32string laidOut(std::u32string text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (breaksLineAt(i, text.size())) text[i] = U'\n';
  return text;
}

// The field's own limit: plain presses of one key (Return where a line breaks), a round trip
// every 20.
void plainPresses(std::size_t count, bool lines) {
  Display* display = ::display();
  const KeyCode a = XKeysymToKeycode(display, 'a');
  const KeyCode newline = XKeysymToKeycode(display, XK_Return);
  for (std::size_t i = 0; i < count; ++i) {
    const KeyCode key = lines && breaksLineAt(i, count) ? newline : a;
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    if (i % 20 == 19) XSync(display, False);
  }
  XSync(display, False);
}

void report(const char* text, const char* field, const char* path, std::size_t length,
            const Outcome& outcome, double limit) {
  std::printf("%-13s %-12s %-22s %6zu  %8.2f s  %5.2f x  %5zu wrong\n", text, field, path, length,
              outcome.seconds, outcome.seconds / limit, outcome.wrong);
  std::fflush(stdout);
}

// The text on keys of its own: what the field itself takes for it. It reloads its keyboard
// map first, outside the clock.
void ownKeys(Field& field, const char* name, const std::u32string& text, double limit) {
  {
    bench::OwnKeys keys(display(), text);
    if (!keys.complete()) return;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    report(name, field.name(), "own keys (text limit)", text.size(),
           measure(field, text, [&] { keys.type(); }), limit);
  }
  settleKeyboard();
}

struct TextClass {
  const char* name;
  std::u32string (*make)(std::size_t);
};

void typing(Field& field, const std::vector<std::size_t>& lengths, bool heavyOnly) {
  const TextClass all[] = {{"keymap-heavy", bench::keymapHeavy},
                           {"German prose", bench::germanProse},
                           {"mixed", mixedText}};
  const std::vector<TextClass> classes(all, heavyOnly ? all + 1 : std::end(all));
  for (std::size_t length : lengths) {
    const bool lines = inLines(field, length);
    auto layout = [lines](std::u32string text) { return lines ? laidOut(std::move(text)) : text; };
    const std::u32string plain = layout(std::u32string(length, U'a'));
    std::unique_ptr<TypeSwitch> app;
    const Outcome limit = measure(field, plain, [&] { plainPresses(length, lines); });
    // From the first change, as for "--type": pressed from another thread, so that a field
    // that only shows its changes when asked (the terminal) is asked meanwhile.
    std::thread presses;
    const Outcome limitFromFirst = measure(
        field, plain, [&] { presses = std::thread(plainPresses, length, lines); },
        /*fromFirstChange=*/true);
    presses.join();
    report("plain", field.name(), "limit", length, limit, limit.seconds);
    for (const TextClass& each : classes) {
      const std::u32string text = layout(each.make(length));
      report(each.name, field.name(), "keyboard layer", length,
             measure(field, text, [&] { ownLayer(text, field.pid()); }), limit.seconds);
      settleKeyboard();
      ownKeys(field, each.name, text, limit.seconds);
      report(each.name, field.name(), "--type", length,
             measure(
                 field, text, [&] { app = std::make_unique<TypeSwitch>(text); },
                 /*fromFirstChange=*/true),
             limitFromFirst.seconds);
      // Ended only once it gave back the codes it left bound for a terminal: ended earlier,
      // it leaves them bound for good.
      settleKeyboard();
      app.reset();
      if (each.make == mixedText)
        report(each.name, field.name(), "xdotool type --delay 0", length,
               measure(field, text, [&] { xdotool(text); }), limit.seconds);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Services services;
  services.keyboardEvents = x11::makeKeyboardEvents(x11::makePasteboard(), posix::makeSystemLog());
  platform::install(std::move(services));
  mapAtStart = keyboardMap();
  std::vector<std::size_t> lengths{2000, 20000};
  const std::vector<std::string> options(argv + 1, argv + argc);
  auto given = [&](const char* option) {
    return std::find(options.begin(), options.end(), option) != options.end();
  };
  if (given("--short")) lengths = {2000};
  if (given("--long")) lengths = {20000};
  const bool heavyOnly = given("--heavy");
  std::printf("%-13s %-12s %-22s %6s  %10s  %7s  %s\n", "text", "field", "path", "chars", "time",
              "/limit", "wrong");
  // Only the fields named among the options (entry, view, xterm), or all of them.
  const bool someFields = std::any_of(options.begin(), options.end(),
                                      [](const std::string& option) { return option[0] != '-'; });
  auto wanted = [&](const char* name) { return !someFields || given(name); };
  if (wanted("entry")) typing(*bench::gtkField(true), lengths, heavyOnly);
  if (wanted("view")) typing(*bench::gtkField(false), lengths, heavyOnly);
  if (wanted("xterm")) typing(*bench::terminalField(), lengths, heavyOnly);
  return 0;
}
