// ICCCM selection conversion with a deadline, including incremental (INCR) transfers.
#include "SelectionReader.h"

#include <poll.h>

#include "XDisplay.h"

namespace gtk::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// The next event for which `wanted` holds, handing the others on; false at the deadline.
template <typename Wanted>
bool awaitEvent(Display* display, Clock::time_point deadline, XEvent& event, Wanted wanted,
                const OtherEvent& other) {
  for (;;) {
    // Drain Xlib's queue before polling: events it has already read no longer show on the socket,
    // so poll could sleep while one waits.
    while (XPending(display)) {
      XNextEvent(display, &event);
      if (wanted(event)) return true;
      if (other) other(event);
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The count is cut to whole milliseconds, so less than one left is the deadline. A negative
    // value must not reach poll, which would wait without limit.
    if (left <= 0) return false;
    pollfd watch{ConnectionNumber(display), POLLIN, 0};
    // The result is not needed: after data, a timeout or a signal, the loop checks queue and clock
    // again.
    poll(&watch, 1, static_cast<int>(left));
  }
}

// Reads and deletes the property; Xlib hands 32-bit items over as longs, kept as they are.
std::optional<Conversion> takeProperty(Display* display, Window window, Atom property) {
  Conversion result;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 0x1fffffff, True, AnyPropertyType,
                         &result.type, &result.format, &count, &remaining, &data) != Success)
    return std::nullopt;
  // Three atoms in format 32 take 24 bytes where long has 8, not 12. A missing property has format
  // 0 and so unit 0.
  const std::size_t unit = result.format == 32 ? sizeof(long) : result.format / 8;
  if (data) result.bytes.assign(reinterpret_cast<const char*>(data), count * unit);
  if (data) XFree(data);
  if (result.type == None) return std::nullopt;
  return result;
}

// Taking a property deletes it, which asks the owner for the next chunk; convertSelection has
// already started the transfer by taking the INCR marker. The deadline restarts with each chunk,
// so patience limits the gaps and not the whole transfer.
std::optional<Conversion> receiveIncrementally(Display* display, Window requestor, Atom property,
                                               std::chrono::milliseconds patience,
                                               const OtherEvent& other) {
  Conversion whole;
  for (;;) {
    XEvent event;
    auto newValue = [&](const XEvent& e) {
      // Our own deletions also raise PropertyNotify; without the state test we would read a
      // property that is not there yet and give up.
      return e.type == PropertyNotify && e.xproperty.window == requestor &&
             e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
    };
    if (!awaitEvent(display, Clock::now() + patience, event, newValue, other)) return std::nullopt;
    auto chunk = takeProperty(display, requestor, property);
    if (!chunk) return std::nullopt;
    // An empty chunk ends the transfer. Returning before the assignments below keeps the type and
    // format of the last chunk that had data.
    if (chunk->bytes.empty()) return whole;
    whole.type = chunk->type;
    whole.format = chunk->format;
    whole.bytes += chunk->bytes;
  }
}

}  // namespace

std::optional<Conversion> convertSelection(Display* display, Window requestor, Atom selection,
                                           Atom target, std::chrono::milliseconds patience,
                                           const OtherEvent& other, bool* silent) {
  const Atom property = atom(display, "TASTOVA_SELECTION");
  // Clear what an earlier conversion left behind, so that it cannot be taken for this answer.
  XDeleteProperty(display, requestor, property);
  XConvertSelection(display, selection, target, property, requestor, CurrentTime);
  XFlush(display);
  XEvent event;
  // Comparing the target too sends a late answer for another target to `other` instead of ending
  // this wait.
  auto notified = [&](const XEvent& e) {
    return e.type == SelectionNotify && e.xselection.requestor == requestor &&
           e.xselection.selection == selection && e.xselection.target == target;
  };
  if (!awaitEvent(display, Clock::now() + patience, event, notified, other)) {
    // Set on this timeout but not cleared on other paths, so the caller's flag must start as
    // false.
    if (silent) *silent = true;
    return std::nullopt;
  }
  // The owner answered but refused, which leaves `silent` untouched.
  if (event.xselection.property == None) return std::nullopt;
  auto answer = takeProperty(display, requestor, property);
  if (answer && answer->type == atom(display, "INCR"))
    return receiveIncrementally(display, requestor, property, patience, other);
  return answer;
}

}  // namespace gtk::x11
