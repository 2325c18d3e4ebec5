#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XKB.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "KeyboardMap.h"

// Key codes without keysyms, bound for a while to keysyms the keyboard map lacks: up to four
// to a code (plain, with Shift, with the third-level key and with both), in up to four groups.
// Rebinding makes every client of the display reload its keyboard map, so bindings are made
// a round at a time and kept while they are wanted.
namespace x11 {

class SpareKeys {
 public:
  // `shiftAvailable`: whether the Shift levels of a code can be reached; `level3Key`: the
  // code of the third-level key (ISO_Level3_Shift), if the map has one; `groups`: 1 to 4.
  SpareKeys(Display* display, const std::vector<KeyCode>& codes, bool shiftAvailable,
            std::optional<KeyCode> level3Key, unsigned groups);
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
    unsigned level;  // 0 plain, 1 Shift, 2 third level, 3 both
    unsigned group;
    KeySym keysym = NoSymbol;
    KeyStroke stroke() const { return {code, (level & 1) != 0, group, (level & 2) != 0}; }
  };
  void remap(const std::set<KeyCode>& codes);

  Display* display_;
  unsigned levels_ = 1;
  unsigned groups_;
  int keyType_ = XkbOneLevelIndex;
  std::vector<Slot> slots_;
};

}  // namespace x11
