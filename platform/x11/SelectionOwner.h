#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pasteboard.h"

namespace x11 {

// The contents this process offers while it owns a selection, and the answers to requests.
// Contents too big for one request go out incrementally (ICCCM INCR), a chunk each time the
// requestor has taken the last one, driven by the events handed to `handle`.
// A timestamp from the server, for taking ownership the way ICCCM asks: through a property
// change on `window`, which selects PropertyChangeMask.
Time serverTime(Display* display, Window window);

class SelectionOwner {
 public:
  explicit SelectionOwner(Display* display) : display_(display) {}
  ~SelectionOwner();
  SelectionOwner(const SelectionOwner&) = delete;
  SelectionOwner& operator=(const SelectionOwner&) = delete;

  // Offers these (type, bytes) pairs from `since` on.
  void offer(platform::PasteboardItemData item, Time since);
  // Transfers under way still finish.
  void withdraw() { offered_.reset(); }
  // What is offered, or null.
  const platform::PasteboardItemData* offered() const { return offered_.get(); }

  // Converts into the requestor's property and tells it, or tells it the request failed.
  void answer(const XSelectionRequestEvent& request);
  // Property and destroy events of requestors' windows.
  void handle(const XEvent& event);

 private:
  using Clock = std::chrono::steady_clock;
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> bytes;
    std::size_t sent = 0;
    Clock::time_point progressed;
  };

  bool store(Window requestor, Atom property, Atom target);
  void startTransfer(Window requestor, Atom property, Atom type,
                     std::shared_ptr<const std::string> bytes);
  bool sendChunk(Transfer& transfer);
  void end(std::vector<Transfer>::iterator transfer);
  static gboolean dropStalled(gpointer self);

  Display* display_;
  std::shared_ptr<const platform::PasteboardItemData> offered_;
  Time since_ = CurrentTime;
  std::vector<Transfer> transfers_;
  guint stallCheck_ = 0;
};

}  // namespace x11
