#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/Pasteboard.h"

namespace gtk::x11 {

// The contents this process offers while it owns a selection, and the answers to requests.
class SelectionOwner {
 public:
  explicit SelectionOwner(Display* display) : display_(display) {}

  // Offers these (type, bytes) pairs from `since` on.
  void offer(platform::PasteboardItemData item, Time since);
  void withdraw() { offered_.reset(); }
  const std::optional<platform::PasteboardItemData>& offered() const { return offered_; }

  // Converts into the requestor's property and tells it, or tells it the request failed.
  void answer(const XSelectionRequestEvent& request);

 private:
  bool store(Window requestor, Atom property, Atom target);

  Display* display_;
  std::optional<platform::PasteboardItemData> offered_;
  Time since_ = CurrentTime;
};

}  // namespace gtk::x11
