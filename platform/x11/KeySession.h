#pragma once

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "KeyboardMap.h"
#include "SpareKeys.h"

// One run of synthesized typing on the XTest device. While it lives, the modifiers the user
// holds and the locks (Caps Lock) are off, so that every key types its plain level; at its
// end (after a flush) the target catches up, spare codes get their empty mapping back (a
// while later for a target that cannot confirm it caught up) and the modifiers return. Once a
// target that confirms its reading stops reading (hung, or its window gone), nothing more is
// typed: its queued keys must read with the codes as they are.
namespace x11 {

class KeySession {
 public:
  explicit KeySession(Display* display);
  ~KeySession();
  KeySession(const KeySession&) = delete;
  KeySession& operator=(const KeySession&) = delete;

  // Types each character; one the keyboard cannot produce at all is left out. The text
  // waits for the next press or flush, so that consecutive texts share bindings.
  void type(std::u32string_view text);
  // Types the text that waits.
  void flush();
  // Presses the key of a keysym, the modifier keysyms held first; release() lets them go.
  void press(KeySym keysym, const std::vector<KeySym>& modifiers);
  void release();
  // Empties the codes an earlier session left bound for a target that could not confirm
  // it had read its keys; before the display they were bound on is closed.
  static void restoreUnconfirmed();

 private:
  std::map<KeySym, KeyStroke> bindRound(const std::set<KeySym>& keysyms);
  void press(KeyCode code, bool down);
  void strike(const KeyStroke& stroke);
  void shift(bool down);
  void level3(bool down);
  // Presses or releases a modifier key that stays down across strokes.
  void hold(KeySym modifier, bool down, bool& held);
  void lockGroup(unsigned group);

  Display* display_;
  std::optional<Window> target_;  // the window active at the start
  KeyboardMap map_;
  std::unique_ptr<SpareKeys> spare_;
  std::u32string pending_;
  std::vector<KeyCode> heldKeys_;
  std::vector<KeyCode> pressed_;  // by press(), modifiers first
  unsigned lockedModifiers_ = 0;
  unsigned lockedGroup_ = 0;
  unsigned groupAtStart_ = 0;
  unsigned group_ = 0;
  unsigned sincePause_ = 0;
  unsigned pressesSinceWait_ = 0;
  bool shiftDown_ = false;
  bool level3Down_ = false;
  bool lost_ = false;  // the target stopped reading: nothing more is typed
};

}  // namespace x11
