// Private X connections whose errors are counted instead of ending the process.
#include "XDisplay.h"

#include <map>
#include <mutex>

namespace x11 {
namespace {

std::mutex guard;
std::map<Display*, unsigned long>& errorCounts() {
  static std::map<Display*, unsigned long> counts;
  return counts;
}
XErrorHandler previousHandler = nullptr;

// A window that vanished between two requests is normal here; GDK's connection keeps its
// own handling.
int countError(Display* display, XErrorEvent* error) {
  {
    std::lock_guard lock(guard);
    auto found = errorCounts().find(display);
    if (found != errorCounts().end()) {
      ++found->second;
      return 0;
    }
  }
  // The lock is released by now, so an earlier handler that comes back into this code does not
  // block on the mutex.
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void DisplayCloser::operator()(Display* display) const {
  // Closing comes before erasing because it still flushes and syncs: late errors are counted while
  // the entry exists instead of reaching the previous handler. The lock is taken afterwards, since
  // countError needs it during the close.
  XCloseDisplay(display);
  std::lock_guard lock(guard);
  errorCounts().erase(display);
}

DisplayPtr openDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  std::lock_guard lock(guard);
  errorCounts()[display] = 0;
  XErrorHandler previous = XSetErrorHandler(countError);
  // From the second connection on, Xlib hands back countError itself; keeping that would make it
  // call itself without end.
  if (previous != countError) previousHandler = previous;
  return DisplayPtr(display);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
  std::lock_guard lock(guard);
  before_ = errorCounts()[display];
}

bool ErrorTrap::failed() {
  // Errors arrive asynchronously, so the round trip delivers them before the counts are compared.
  // It runs unlocked because countError takes the same mutex.
  XSync(display_, False);
  std::lock_guard lock(guard);
  return errorCounts()[display_] != before_;
}

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::string atomName(Display* display, Atom atom) {
  char* name = XGetAtomName(display, atom);
  if (!name) return {};
  std::string result(name);
  XFree(name);
  return result;
}

}  // namespace x11
