// Binding spare key codes round-robin, and giving them their empty mapping back.
#include "SpareKeys.h"

#include <algorithm>

namespace gtk {

SpareKeys::SpareKeys(Display* display, std::vector<KeyCode> codes) : display_(display) {
  for (KeyCode code : codes) slots_.push_back({code});
}

SpareKeys::~SpareKeys() { restore(); }

std::optional<KeyCode> SpareKeys::bind(KeySym keysym) {
  for (Slot& slot : slots_) {
    if (slot.keysym == keysym) {
      slot.pressed = true;
      return slot.code;
    }
  }
  for (std::size_t tried = 0; tried < slots_.size(); ++tried) {
    Slot& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    if (slot.pressed) continue;
    map(slot.code, keysym);
    slot.keysym = keysym;
    slot.pressed = true;
    return slot.code;
  }
  return std::nullopt;
}

void SpareKeys::targetCaughtUp() {
  for (Slot& slot : slots_) slot.pressed = false;
}

bool SpareKeys::anyBound() const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const Slot& slot) { return slot.keysym != NoSymbol; });
}

void SpareKeys::restore() {
  for (Slot& slot : slots_) {
    if (slot.keysym == NoSymbol) continue;
    map(slot.code, NoSymbol);
    slot.keysym = NoSymbol;
    slot.pressed = false;
  }
  XSync(display_, False);
}

// Both levels carry the keysym, so that neither Shift nor Caps Lock changes what it types.
void SpareKeys::map(KeyCode code, KeySym keysym) {
  KeySym levels[2] = {keysym, keysym};
  XChangeKeyboardMapping(display_, code, 2, levels, 1);
}

}  // namespace gtk
