#pragma once

#include <X11/Xlib.h>

#include <map>
#include <set>
#include <vector>

#include "KeyboardMap.h"

// Key codes without keysyms, bound for a while to keysyms the keyboard map lacks, two to a
// code (plain and with Shift), or four in two groups. Rebinding makes every client of the display
// reload its keyboard map, so bindings are made a round at a time and kept while they are
// wanted.
namespace x11 {

class SpareKeys {
 public:
  // `shiftAvailable`: whether the Shift levels of a code can be reached; `groups`: 1 or 2.
  SpareKeys(Display* display, const std::vector<KeyCode>& codes, bool shiftAvailable,
            unsigned groups);
  // Restores the codes it bound (callers first let the target catch up).
  ~SpareKeys();
  SpareKeys(const SpareKeys&) = delete;
  SpareKeys& operator=(const SpareKeys&) = delete;

  // How many keysyms one round can hold.
  std::size_t capacity() const { return slots_.size(); }
  // Binds every keysym of the round (at most capacity()), keeping bindings already in place;
  // the target must have caught up with the previous round. The strokes for each keysym.
  std::map<KeySym, KeyStroke> bindRound(const std::set<KeySym>& keysyms);
  // Whether binding these would take a code from a keysym it holds now: the target must
  // then catch up first.
  bool displaces(const std::set<KeySym>& keysyms) const;
  bool anyBound() const;
  // Gives every bound code its empty mapping back.
  void restore();

 private:
  struct Slot {
    KeyCode code;
    bool shift;
    unsigned group;
    KeySym keysym = NoSymbol;
  };
  void remap(const std::set<KeyCode>& codes);

  Display* display_;
  std::vector<Slot> slots_;
};

}  // namespace x11
