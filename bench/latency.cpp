// Palette latency under Xvfb, measured from outside the application: cold start → palette
// drawn, hot key → palette drawn, and a click on the palette's first entry → its first
// character in a GTK text field. "Window" is the moment the palette is viewable; "content" is
// the moment its pixels first equal the palette at rest (what it shows once nothing has
// changed for a while), read back with XGetImage after every damage the server reports.
// Pixels another window covers (a tooltip for the entry under the pointer, a menu) are not
// the palette's and are left out of the comparison.
// The hot-key showings are measured again after the clicks: the recent row has grown and the
// pointer rests on the entry, as for a user who has just typed with the palette.
// Usage: bench_latency BUNDLE_PROGRAM [COLD_STARTS] [HOT_KEY_ROUNDS] [CLICKS]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Desktop.h"

namespace {

using Clock = std::chrono::steady_clock;
// A palette that has not changed for this long is at rest.
constexpr auto kRestAfter = std::chrono::seconds(2);
constexpr auto kGiveUpAfter = std::chrono::seconds(30);
// The share of pixels that may differ from the picture at rest: the overlay scroll bar
// fading out, a caret.
constexpr double kTolerance = 0.01;
constexpr auto kSafetyNet = std::chrono::milliseconds(250);

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Stands for a pixel another window covers; no pixel of a 24-bit visual has this value.
constexpr unsigned kCovered = 0xffffffffu;

struct Frame {
  Clock::time_point when;
  std::vector<unsigned> pixels;
};

// A window that shows no page yet: nearly all of what is seen of it is one colour.
bool blank(const Frame& frame) {
  const auto seen = [](unsigned pixel) { return pixel != kCovered; };
  const auto first = std::find_if(frame.pixels.begin(), frame.pixels.end(), seen);
  if (first == frame.pixels.end()) return true;
  const auto other = std::count_if(first, frame.pixels.end(),
                                   [&](unsigned pixel) { return seen(pixel) && pixel != *first; });
  return double(other) < 0.05 * double(std::count_if(first, frame.pixels.end(), seen));
}

struct Rectangle {
  int x, y, width, height;
};

class Observer {
 public:
  Observer() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X display");
    // Windows come and go while they are looked at: an error only means one has gone.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int error = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error))
      throw std::runtime_error("no DAMAGE extension");
  }
  ~Observer() { XCloseDisplay(display_); }
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  // The process's palette: its managed window of the utility type.
  std::optional<Window> palette(pid_t pid) {
    for (Window window : windowList("_NET_CLIENT_LIST"))
      if (cardinal(window, "_NET_WM_PID") == static_cast<unsigned long>(pid) &&
          hasType(window, "_NET_WM_WINDOW_TYPE_UTILITY"))
        return window;
    return std::nullopt;
  }

  bool viewable(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state == IsViewable;
  }

  // Waits until `done` holds, checking every millisecond.
  bool waitUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + kGiveUpAfter;
    while (!done()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Every picture of the window from now on until it shows the page and has not changed for
  // kRestAfter; the last one is the palette at rest. Pictures are taken on damage, and at
  // least every kSafetyNet in case a drawing went unreported (that can only make it later).
  std::vector<Frame> framesUntilRest(Window window) {
    Damage damage = XDamageCreate(display_, window, XDamageReportNonEmpty);
    std::vector<Frame> frames{capture(window)};
    auto changed = Clock::now();
    const auto end = changed + kGiveUpAfter;
    while (Clock::now() - changed < kRestAfter || blank(frames.back())) {
      if (Clock::now() > end) throw std::runtime_error("the palette did not come to rest");
      bool damaged = false;
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        damaged |= event.type == damageEvent_ + XDamageNotify;
      }
      if (damaged) XDamageSubtract(display_, damage, None, None);
      if (damaged || Clock::now() - frames.back().when > kSafetyNet) {
        frames.push_back(capture(window));
        if (frames.back().pixels != frames[frames.size() - 2].pixels) changed = Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    XDamageDestroy(display_, damage);
    XSync(display_, False);
    return frames;
  }

  // A click of the first button at a point of the window, as a user's.
  void click(Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = None;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
  }

  // Control+Alt+I, as a user presses it.
  void pressHotKey() {
    const KeySym keys[] = {XK_Control_L, XK_Alt_L, XK_i};
    for (KeySym key : keys) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), True, 0);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
      XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *key), False, 0);
    XFlush(display_);
  }

 private:
  // The window's pixels as they are on the screen, those under other windows as kCovered.
  // Without backing store XGetImage reads the screen, so a window that maps over this one
  // between the two looks at the stack would be in the picture: both looks count.
  Frame capture(Window window) {
    Frame frame{Clock::now(), {}};
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    std::vector<Rectangle> covers = coveringRectangles(window);
    XImage* image =
        XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return frame;
    const std::vector<Rectangle> after = coveringRectangles(window);
    covers.insert(covers.end(), after.begin(), after.end());
    frame.pixels.reserve(std::size_t(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x)
        frame.pixels.push_back(std::any_of(covers.begin(), covers.end(),
                                           [&](const Rectangle& r) {
                                             return x >= r.x && x < r.x + r.width && y >= r.y &&
                                                    y < r.y + r.height;
                                           })
                                   ? kCovered
                                   : static_cast<unsigned>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return frame;
  }

  // Where the viewable windows stacked above the window's top-level one lie, in the window's
  // coordinates.
  std::vector<Rectangle> coveringRectangles(Window window) {
    std::vector<Rectangle> covers;
    const Window root = DefaultRootWindow(display_);
    int originX = 0, originY = 0;
    Window unused = None;
    XTranslateCoordinates(display_, window, root, 0, 0, &originX, &originY, &unused);
    const Window topLevel = topLevelOf(window);
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &unused, &parent, &children, &count)) return covers;
    // Bottom to top: every window after the top-level one lies above it.
    Window* const end = children + count;
    Window* child = std::find(children, end, topLevel);
    if (child != end) ++child;
    for (; child != end; ++child) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display_, *child, &attributes) ||
          attributes.map_state != IsViewable || attributes.c_class == InputOnly)
        continue;
      const int border = 2 * attributes.border_width;
      covers.push_back({attributes.x - originX, attributes.y - originY, attributes.width + border,
                        attributes.height + border});
    }
    if (children) XFree(children);
    return covers;
  }

  // The child of the root that holds the window: the window manager's frame around it.
  Window topLevelOf(Window window) {
    const Window root = DefaultRootWindow(display_);
    for (;;) {
      Window rootReturned = None, parent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, window, &rootReturned, &parent, &children, &count)) return window;
      if (children) XFree(children);
      if (parent == root || parent == None) return window;
      window = parent;
    }
  }

  std::vector<Window> windowList(const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), atom(name), 0, 4096, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data) {
      auto* ids = reinterpret_cast<Window*>(data);
      windows.assign(ids, ids + count);
      XFree(data);
    }
    return windows;
  }

  unsigned long cardinal(Window window, const char* name) {
    auto values = longs(window, name, XA_CARDINAL);
    return values.empty() ? 0 : values.front();
  }

  bool hasType(Window window, const char* type) {
    auto types = longs(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return std::find(types.begin(), types.end(), atom(type)) != types.end();
  }

  std::vector<unsigned long> longs(Window window, const char* name, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display_, window, atom(name), 0, 64, False, wanted, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      auto* items = reinterpret_cast<unsigned long*>(data);
      values.assign(items, items + count);
      XFree(data);
    }
    return values;
  }

  Atom atom(const char* name) { return XInternAtom(display_, name, False); }

  Display* display_;
  int damageEvent_ = 0;
};

// Compared where both pictures show the window itself.
bool matches(const Frame& frame, const Frame& rest) {
  if (frame.pixels.size() != rest.pixels.size()) return false;
  std::size_t compared = 0, differing = 0;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    if (frame.pixels[i] == kCovered || rest.pixels[i] == kCovered) continue;
    ++compared;
    differing += frame.pixels[i] != rest.pixels[i];
  }
  return compared > 0 && double(differing) <= kTolerance * double(compared);
}

// When the window first showed its picture at rest.
double contentDrawn(Clock::time_point start, const std::vector<Frame>& frames, const Frame& rest) {
  for (const Frame& frame : frames)
    if (matches(frame, rest)) return millisecondsSince(start, frame.when);
  return -1;
}

struct Sample {
  double window = 0, content = 0;
};

struct Distribution {
  double median, p95, min, max;
};

Distribution distribution(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double share) {
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
  };
  return {at(0.5), at(0.95), values.front(), values.back()};
}

void printLine(const char* what, const char* part, const std::vector<double>& values) {
  const Distribution d = distribution(values);
  std::printf("%-22s %-8s median %7.1f ms   p95 %7.1f ms   min %7.1f ms   max %7.1f ms\n", what,
              part, d.median, d.p95, d.min, d.max);
}

void printSummary(const char* what, const std::vector<Sample>& samples) {
  auto show = [&](const char* part, auto field) {
    std::vector<double> values;
    for (const Sample& each : samples) values.push_back(each.*field);
    printLine(what, part, values);
  };
  show("window", &Sample::window);
  show("content", &Sample::content);
}

// An empty home with the folders a desktop session has.
std::string freshHome() {
  std::string home = desktop::temporaryDirectory();
  std::filesystem::create_directories(home + "/.cache");
  return home;
}

class App {
 public:
  explicit App(const std::string& program)
      : home_(freshHome()),
        start_(Clock::now()),
        child_({"env", "HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/.config",
                "XDG_CACHE_HOME=" + home_ + "/.cache", "XDG_DATA_HOME=" + home_ + "/.local/share",
                program}) {}
  ~App() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  pid_t pid() const { return child_.pid(); }
  Clock::time_point started() const { return start_; }

 private:
  std::string home_;
  Clock::time_point start_;
  desktop::Child child_;
};

// A fresh home each time: the very first start, no saved frame and no caches.
Sample coldStart(Observer& screen, const std::string& program, Window& palette,
                 std::unique_ptr<App>& keep) {
  auto app = std::make_unique<App>(program);
  std::optional<Window> window;
  if (!screen.waitUntil(
          [&] { return (window = screen.palette(app->pid())) && screen.viewable(*window); }))
    throw std::runtime_error("the palette did not appear");
  Sample sample{millisecondsSince(app->started(), Clock::now()), 0};
  const std::vector<Frame> frames = screen.framesUntilRest(*window);
  sample.content = contentDrawn(app->started(), frames, frames.back());
  palette = *window;
  keep = std::move(app);
  return sample;
}

Sample hotKeyShow(Observer& screen, Window palette) {
  screen.pressHotKey();
  if (!screen.waitUntil([&] { return !screen.viewable(palette); }))
    throw std::runtime_error("the hot key did not hide the palette");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto start = Clock::now();
  screen.pressHotKey();
  if (!screen.waitUntil([&] { return screen.viewable(palette); }))
    throw std::runtime_error("the hot key did not show the palette");
  Sample sample{millisecondsSince(start, Clock::now()), 0};
  const std::vector<Frame> frames = screen.framesUntilRest(palette);
  sample.content = contentDrawn(start, frames, frames.back());
  return sample;
}

std::vector<Sample> hotKeyShowings(Observer& screen, Window palette, int rounds) {
  std::vector<Sample> samples;
  for (int round = 0; round < rounds; ++round) samples.push_back(hotKeyShow(screen, palette));
  return samples;
}

// Where the palette page shows its first entry (as the desktop tests click it).
constexpr int kFirstEntryX = 30, kFirstEntryY = 90;

// From the click on the first entry until the field's first change (the target's own
// monotonic clock, the same as steady_clock here); the field is emptied before each.
std::vector<double> clickLatencies(Observer& screen, Window palette, int clicks) {
  desktop::TargetField field(1);
  std::vector<double> latencies;
  const std::string out = field.output();
  for (int i = 0; i < clicks; ++i) {
    field.clear();
    std::remove(out.c_str());
    if (!desktop::waitUntil([&] { return desktop::focusedOrActivated(field.pid()); }))
      throw std::runtime_error("the field did not get the focus back");
    const auto start = Clock::now();
    screen.click(palette, kFirstEntryX, kFirstEntryY);
    if (!screen.waitUntil([&] { return access(out.c_str(), F_OK) == 0; }))
      throw std::runtime_error("the click typed nothing");
    const double first = std::stod(desktop::readFile(out + ".time")) / 1000;
    latencies.push_back(
        first - std::chrono::duration<double, std::milli>(start.time_since_epoch()).count());
  }
  return latencies;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [COLD_STARTS] [HOT_KEY_ROUNDS] [CLICKS]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  const int coldStarts = argc > 2 ? std::atoi(argv[2]) : 5;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
  const int clicks = argc > 4 ? std::atoi(argv[4]) : 50;
  Observer screen;
  std::vector<Sample> cold;
  Window palette = None;
  std::unique_ptr<App> app;
  for (int run = 0; run < coldStarts; ++run) {
    app.reset();
    cold.push_back(coldStart(screen, program, palette, app));
  }
  const std::vector<Sample> hot = hotKeyShowings(screen, palette, rounds);
  printSummary("cold start → drawn", cold);
  if (rounds > 0) printSummary("hot key → drawn", hot);
  if (clicks > 0) {
    printLine("click → first character", "field", clickLatencies(screen, palette, clicks));
    if (rounds > 0) printSummary("after clicks: hot key", hotKeyShowings(screen, palette, rounds));
  }
  return 0;
}
