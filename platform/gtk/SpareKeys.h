#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

// Key codes without keysyms, bound for a while to keysyms the keyboard map lacks. A code
// pressed since the target last caught up is never rebound: the target may still have to
// translate that press with the binding it was typed with.
namespace gtk {

class SpareKeys {
 public:
  SpareKeys(Display* display, std::vector<KeyCode> codes);
  // Restores the codes it bound (callers first let the target catch up).
  ~SpareKeys();
  SpareKeys(const SpareKeys&) = delete;
  SpareKeys& operator=(const SpareKeys&) = delete;

  // A code bound to the keysym and marked as pressed; none while every code is in use.
  std::optional<KeyCode> bind(KeySym keysym);
  // The target has translated every press so far: all codes may be rebound.
  void targetCaughtUp();
  bool anyBound() const;
  // Gives every bound code its empty mapping back.
  void restore();

 private:
  struct Slot {
    KeyCode code;
    KeySym keysym = NoSymbol;
    bool pressed = false;
  };
  void map(KeyCode code, KeySym keysym);

  Display* display_;
  std::vector<Slot> slots_;
  std::size_t next_ = 0;
};

}  // namespace gtk
