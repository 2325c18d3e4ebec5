// ICCCM selection conversion with a deadline, including incremental (INCR) transfers.
#include "SelectionReader.h"

#include <poll.h>

#include <cstring>

#include "XDisplay.h"

namespace x11 {

SelectionReader::SelectionReader(Display* display, Atom selection, Clock::time_point deadline,
                                 OtherEvent other)
    : display_(display),
      selection_(selection),
      property_(atom(display, "TASTOVA_SELECTION")),
      deadline_(deadline),
      budget_(kSelectionBudget),
      other_(std::move(other)) {}

SelectionReader::~SelectionReader() { giveUp(); }

std::optional<Conversion> SelectionReader::convert(Atom target) {
  ranOut_ = Clock::now() >= deadline_;
  if (ranOut_) return std::nullopt;
  if (window_ == None) {
    window_ = XCreateSimpleWindow(display_, XDefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
  }
  XConvertSelection(display_, selection_, target, property_, window_, CurrentTime);
  XFlush(display_);
  XEvent event;
  auto notified = [&](const XEvent& e) {
    return e.type == SelectionNotify && e.xselection.requestor == window_ &&
           e.xselection.selection == selection_ && e.xselection.target == target;
  };
  if (!awaitEvent(event, notified)) {
    ranOut_ = true;
    // A late answer must not land in a later conversion.
    giveUp();
    return std::nullopt;
  }
  if (event.xselection.property == None) return std::nullopt;
  auto answer = takeProperty(budget_);
  if (answer && answer->type == atom(display_, "INCR")) {
    unsigned long announced = 0;
    if (answer->bytes.size() >= sizeof announced)
      std::memcpy(&announced, answer->bytes.data(), sizeof announced);
    answer = receiveIncrementally(announced);
  }
  if (answer) budget_ -= answer->bytes.size();
  return answer;
}

// The owner sends the next chunk each time the property is deleted, and an empty one at the end.
std::optional<Conversion> SelectionReader::receiveIncrementally(std::size_t announced) {
  if (announced > budget_) {
    ranOut_ = true;
    giveUp();
    return std::nullopt;
  }
  Conversion whole;
  auto newValue = [&](const XEvent& e) {
    return e.type == PropertyNotify && e.xproperty.window == window_ &&
           e.xproperty.atom == property_ && e.xproperty.state == PropertyNewValue;
  };
  for (;;) {
    XEvent event;
    std::optional<Conversion> chunk;
    if (awaitEvent(event, newValue))
      chunk = takeProperty(budget_ - whole.bytes.size());
    else
      ranOut_ = true;
    if (!chunk) {
      giveUp();
      return std::nullopt;
    }
    if (chunk->bytes.empty()) return whole;
    whole.type = chunk->type;
    whole.format = chunk->format;
    whole.bytes += chunk->bytes;
  }
}

// Reads and deletes the property, unless it holds more than `limit` bytes; Xlib hands 32-bit
// items over as longs, kept as they are.
std::optional<Conversion> SelectionReader::takeProperty(std::size_t limit) {
  Conversion result;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window_, property_, 0, 0, False, AnyPropertyType, &result.type,
                         &result.format, &count, &remaining, &data) != Success)
    return std::nullopt;
  if (data) XFree(data);
  if (result.type == None) return std::nullopt;
  const std::size_t unit = result.format == 32 ? sizeof(long) : result.format / 8;
  if (remaining / (result.format / 8) * unit > limit) {
    ranOut_ = true;
    XDeleteProperty(display_, window_, property_);
    return std::nullopt;
  }
  if (XGetWindowProperty(display_, window_, property_, 0, static_cast<long>((remaining + 3) / 4),
                         True, AnyPropertyType, &result.type, &result.format, &count, &remaining,
                         &data) != Success)
    return std::nullopt;
  if (data) result.bytes.assign(reinterpret_cast<const char*>(data), count * unit);
  if (data) XFree(data);
  if (result.type == None) return std::nullopt;
  return result;
}

// The next event for which `wanted` holds, handing the others on; false at the deadline, also
// while events keep coming.
template <typename Wanted>
bool SelectionReader::awaitEvent(XEvent& event, Wanted wanted) {
  for (;;) {
    while (XPending(display_)) {
      if (Clock::now() >= deadline_) return false;
      XNextEvent(display_, &event);
      if (wanted(event)) return true;
      if (other_) other_(event);
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0) return false;
    pollfd watch{ConnectionNumber(display_), POLLIN, 0};
    poll(&watch, 1, static_cast<int>(left));
  }
}

// Dropping the window tells an owner still sending that nobody listens any more.
void SelectionReader::giveUp() {
  if (window_ == None) return;
  XDestroyWindow(display_, window_);
  XFlush(display_);
  window_ = None;
}

}  // namespace x11
