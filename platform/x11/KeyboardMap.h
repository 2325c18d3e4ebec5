#pragma once

#include <X11/Xlib.h>

#include <map>
#include <optional>
#include <vector>

// What the current keyboard map types without help: the key, whether Shift is needed and
// the keyboard group it is read in; a spare code bound for a while may also need the
// third-level key.
namespace x11 {

struct KeyStroke {
  KeyCode code = 0;
  bool shift = false;
  unsigned group = 0;
  bool level3 = false;
  // A key of one group types the same in every group.
  bool anyGroup = false;
};

class KeyboardMap {
 public:
  // The map of the current group, for the levels reachable with no modifier or with Shift.
  static KeyboardMap read(Display* display);

  // The stroke typing this character, or none when the map lacks it.
  std::optional<KeyStroke> forCharacter(char32_t character) const;
  // The stroke producing this keysym, or none.
  std::optional<KeyStroke> forKeysym(KeySym keysym) const;
  // Key codes without any keysym, free to be bound for a while; highest first.
  const std::vector<KeyCode>& spareCodes() const { return spare_; }

 private:
  std::map<char32_t, KeyStroke> characters_;
  std::map<KeySym, KeyStroke> keysyms_;
  std::vector<KeyCode> spare_;
};

}  // namespace x11
