// Answering ICCCM selection requests for the contents this process owns.
#include "SelectionOwner.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "XDisplay.h"

namespace x11 {
namespace {

// A requestor that has not taken a chunk for this long has stopped reading or is gone.
constexpr std::chrono::seconds kStalled{5};
// The largest chunk of an incremental transfer: small enough to keep the main loop responsive
// while several requestors read.
constexpr std::size_t kChunkBytes = 256 * 1024;

// The largest property one request can carry; bigger contents go out incrementally.
std::size_t maxBytes(Display* display) {
  long units = XExtendedMaxRequestSize(display);
  if (units == 0) units = XMaxRequestSize(display);
  return static_cast<std::size_t>(units) * 4 - 1024;
}

}  // namespace

Time serverTime(Display* display, Window window) {
  const Atom stamp = atom(display, "TASTOVA_TIMESTAMP");
  XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  do {
    XWindowEvent(display, window, PropertyChangeMask, &event);
  } while (event.xproperty.atom != stamp);
  return event.xproperty.time;
}

SelectionOwner::~SelectionOwner() {
  if (stallCheck_) g_source_remove(stallCheck_);
}

void SelectionOwner::offer(platform::PasteboardItemData item, Time since) {
  offered_ = std::make_shared<const platform::PasteboardItemData>(std::move(item));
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
    // TEXT leaves the encoding to the owner; these bytes are the UTF-8 text.
    const Atom kind = name == "TEXT" ? atom(display_, "UTF8_STRING") : target;
    if (bytes.size() > maxBytes(display_)) {
      // Shares the offered contents, which may be withdrawn while the transfer runs.
      startTransfer(requestor, property, kind, {offered_, &bytes});
      return true;
    }
    XChangeProperty(display_, requestor, property, kind, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return true;
  }
  return false;
}

// Announces the size; the requestor's deleting the announcement asks for the first chunk.
void SelectionOwner::startTransfer(Window requestor, Atom property, Atom type,
                                   std::shared_ptr<const std::string> bytes) {
  auto same = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& each) {
    return each.requestor == requestor && each.property == property;
  });
  if (same != transfers_.end()) end(same);
  XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
  const long size = static_cast<long>(bytes->size());
  XChangeProperty(display_, requestor, property, atom(display_, "INCR"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  transfers_.push_back({requestor, property, type, std::move(bytes), 0, Clock::now()});
  if (!stallCheck_) stallCheck_ = g_timeout_add_seconds(1, dropStalled, this);
}

void SelectionOwner::handle(const XEvent& event) {
  if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
    auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& each) {
      return each.requestor == event.xproperty.window && each.property == event.xproperty.atom;
    });
    if (transfer != transfers_.end() && sendChunk(*transfer)) end(transfer);
  } else if (event.type == DestroyNotify) {
    std::erase_if(transfers_, [&](const Transfer& each) {
      return each.requestor == event.xdestroywindow.window;
    });
  }
}

// The next chunk, or the empty property that ends the transfer; true after that.
bool SelectionOwner::sendChunk(Transfer& transfer) {
  const std::size_t size =
      std::min({kChunkBytes, maxBytes(display_), transfer.bytes->size() - transfer.sent});
  XChangeProperty(display_, transfer.requestor, transfer.property, transfer.type, 8,
                  PropModeReplace,
                  reinterpret_cast<const unsigned char*>(transfer.bytes->data() + transfer.sent),
                  static_cast<int>(size));
  XFlush(display_);
  transfer.sent += size;
  transfer.progressed = Clock::now();
  return size == 0;
}

// The requestor's window no longer reports to this process once no transfer needs it.
void SelectionOwner::end(std::vector<Transfer>::iterator transfer) {
  const Window requestor = transfer->requestor;
  transfers_.erase(transfer);
  if (std::none_of(transfers_.begin(), transfers_.end(),
                   [&](const Transfer& each) { return each.requestor == requestor; }))
    XSelectInput(display_, requestor, NoEventMask);
}

gboolean SelectionOwner::dropStalled(gpointer self) {
  auto* owner = static_cast<SelectionOwner*>(self);
  const auto now = Clock::now();
  for (std::size_t i = owner->transfers_.size(); i-- > 0;)
    if (now - owner->transfers_[i].progressed >= kStalled)
      owner->end(owner->transfers_.begin() + i);
  if (!owner->transfers_.empty()) return G_SOURCE_CONTINUE;
  owner->stallCheck_ = 0;
  return G_SOURCE_REMOVE;
}

}  // namespace x11
