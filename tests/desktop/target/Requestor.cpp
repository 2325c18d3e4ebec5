// A selection reader of the tests' own, one step at a time.
#include "Requestor.h"

#include <X11/Xlib.h>

namespace desktop {

Requestor::Requestor() : display_(XOpenDisplay(nullptr)) {
  window_ = XCreateSimpleWindow(display_, XDefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

Requestor::~Requestor() { XCloseDisplay(display_); }

void Requestor::request(const std::string& type) {
  // The owner's answer lands later in ANSWER on this window, where answerType() polls for it.
  // Nothing here waits, so the request has to be flushed out.
  XConvertSelection(display_, atom("CLIPBOARD"), atom(type), atom("ANSWER"), window_, CurrentTime);
  XFlush(display_);
}

std::string Requestor::answerType() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // A length of 0 fetches the type without the data, and delete is False, so looking never
  // advances an incremental transfer; only take() does.
  XGetWindowProperty(display_, window_, atom("ANSWER"), 0, 0, False, AnyPropertyType, &type,
                     &format, &count, &remaining, &data);
  if (data) XFree(data);
  if (type == None) return {};
  char* name = XGetAtomName(display_, type);
  std::string result = name;
  XFree(name);
  return result;
}

void Requestor::take() {
  XDeleteProperty(display_, window_, atom("ANSWER"));
  XFlush(display_);
}

bool Requestor::followed() {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window_, &attributes);
  // The mask joins the selections of all clients. This connection selects no events on the window,
  // so any bit set comes from another one.
  return attributes.all_event_masks != NoEventMask;
}

unsigned long Requestor::atom(const std::string& name) {
  return XInternAtom(display_, name.c_str(), False);
}

}  // namespace desktop
