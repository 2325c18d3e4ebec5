// Answering ICCCM selection requests for the contents this process owns.
#include "SelectionOwner.h"

#include <X11/Xatom.h>

#include <vector>

#include "XDisplay.h"

namespace gtk::x11 {
namespace {

// The largest property one request can carry; bigger contents are refused.
std::size_t maxBytes(Display* display) {
  long units = XExtendedMaxRequestSize(display);
  if (units == 0) units = XMaxRequestSize(display);
  return static_cast<std::size_t>(units) * 4 - 1024;
}

}  // namespace

void SelectionOwner::offer(platform::PasteboardItemData item, Time since) {
  offered_ = std::move(item);
  since_ = since;
}

void SelectionOwner::answer(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // Clients before ICCCM 2 name no property: the target stands for it.
  const Atom property = request.property == None ? request.target : request.property;
  reply.xselection.property =
      offered_ && store(request.requestor, property, request.target) ? property : None;
  XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
  XFlush(display_);
}

bool SelectionOwner::store(Window requestor, Atom property, Atom target) {
  const std::string name = atomName(display_, target);
  if (name == "TARGETS") {
    std::vector<Atom> targets{target, atom(display_, "TIMESTAMP")};
    for (const auto& [type, bytes] : *offered_) targets.push_back(atom(display_, type.c_str()));
    XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()),
                    static_cast<int>(targets.size()));
    return true;
  }
  if (name == "TIMESTAMP") {
    const long time = static_cast<long>(since_);
    XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&time), 1);
    return true;
  }
  for (const auto& [type, bytes] : *offered_) {
    if (type != name) continue;
    if (bytes.size() > maxBytes(display_)) return false;
    // TEXT leaves the encoding to the owner; these bytes are the UTF-8 text.
    const Atom kind = name == "TEXT" ? atom(display_, "UTF8_STRING") : target;
    XChangeProperty(display_, requestor, property, kind, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return true;
  }
  return false;
}

}  // namespace gtk::x11
