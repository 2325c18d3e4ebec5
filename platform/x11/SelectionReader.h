#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Asking a selection's owner for its contents, target by target, without waiting for ever.
namespace x11 {

struct Conversion {
  std::string bytes;
  Atom type = None;
  int format = 8;
};

// Events that arrive while a conversion waits and are not part of it.
using OtherEvent = std::function<void(XEvent&)>;

// The most bytes one reading of a selection keeps. Far above what a user copies (a full-screen
// screenshot as PNG is a few megabytes, even uncompressed 4K is 33 MB), low enough that an owner
// sending without end cannot exhaust memory.
inline constexpr std::size_t kSelectionBudget = std::size_t{64} << 20;

// One reading of a selection: every conversion, INCR transfers included, shares one deadline
// and the budget of bytes. It asks from a window of its own, dropped when a transfer is given
// up, so that an owner still sending has nowhere to send to.
class SelectionReader {
 public:
  using Clock = std::chrono::steady_clock;

  SelectionReader(Display* display, Atom selection, Clock::time_point deadline,
                  OtherEvent other = {});
  ~SelectionReader();
  SelectionReader(const SelectionReader&) = delete;
  SelectionReader& operator=(const SelectionReader&) = delete;

  // The owner's answer; none when it refuses, the deadline passes or the answer would not fit
  // in what is left of the budget.
  std::optional<Conversion> convert(Atom target);
  // Whether the last conversion came to none for the deadline or the budget rather than
  // because the owner refused.
  bool ranOut() const { return ranOut_; }

 private:
  std::optional<Conversion> receiveIncrementally(std::size_t announced);
  std::optional<Conversion> takeProperty(std::size_t limit);
  template <typename Wanted>
  bool awaitEvent(XEvent& event, Wanted wanted);
  void giveUp();

  Display* display_;
  Atom selection_;
  Atom property_;
  Clock::time_point deadline_;
  std::size_t budget_;
  OtherEvent other_;
  Window window_ = None;
  bool ranOut_ = false;
};

}  // namespace x11
