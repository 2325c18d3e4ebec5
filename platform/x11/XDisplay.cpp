// Private X connections whose errors are counted instead of ending the process.
#include "XDisplay.h"

#include <cstdlib>

namespace x11 {
namespace {

// Marks the connections of ours among the process's; extensions number theirs from 0 up.
constexpr int kErrorCountNumber = -0x7a57;

// The count lives with its connection, which frees it when closed.
unsigned long* errorCount(Display* display) {
  XEDataObject object;
  object.display = display;
  XExtData* data = XFindOnExtensionList(XEHeadOfExtensionList(object), kErrorCountNumber);
  return data ? reinterpret_cast<unsigned long*>(data->private_data) : nullptr;
}

unsigned long errorsSoFar(Display* display) {
  const unsigned long* count = errorCount(display);
  return count ? *count : 0;
}

// Xlib has one error handler for the whole process: the one it had before handles the errors
// of connections not ours (GDK's keeps its own handling).
XErrorHandler previousHandler = nullptr;

// A window that vanished between two requests is normal here.
int countError(Display* display, XErrorEvent* error) {
  if (unsigned long* count = errorCount(display)) {
    ++*count;
    return 0;
  }
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void DisplayCloser::operator()(Display* display) const { XCloseDisplay(display); }

DisplayPtr openDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));
  data->number = kErrorCountNumber;
  data->private_data = static_cast<XPointer>(std::calloc(1, sizeof(unsigned long)));
  XEDataObject object;
  object.display = display;
  XAddToExtensionList(XEHeadOfExtensionList(object), data);
  XErrorHandler previous = XSetErrorHandler(countError);
  if (previous != countError) previousHandler = previous;
  return DisplayPtr(display);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), before_(errorsSoFar(display)) {}

bool ErrorTrap::failed() {
  XSync(display_, False);
  return errorsSoFar(display_) != before_;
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
