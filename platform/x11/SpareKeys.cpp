// Binding spare key codes a round at a time, and giving them their empty mapping back.
#include "SpareKeys.h"

#include <algorithm>

namespace x11 {

SpareKeys::SpareKeys(Display* display, const std::vector<KeyCode>& codes, bool shiftAvailable)
    : display_(display) {
  for (bool shift : {false, true}) {
    if (shift && !shiftAvailable) break;
    for (KeyCode code : codes) slots_.push_back({code, shift});
  }
}

SpareKeys::~SpareKeys() { restore(); }

std::map<KeySym, KeyStroke> SpareKeys::bindRound(const std::set<KeySym>& keysyms) {
  std::map<KeySym, KeyStroke> strokes;
  std::set<KeySym> missing = keysyms;
  for (const Slot& slot : slots_) {
    if (missing.erase(slot.keysym)) strokes[slot.keysym] = {slot.code, slot.shift};
  }
  // Empty slots first, then those whose keysym this round does not want.
  std::set<KeyCode> changed;
  for (bool displacing : {false, true}) {
    for (Slot& slot : slots_) {
      if (missing.empty()) break;
      if ((slot.keysym != NoSymbol) != displacing || keysyms.count(slot.keysym)) continue;
      slot.keysym = *missing.begin();
      missing.erase(missing.begin());
      strokes[slot.keysym] = {slot.code, slot.shift};
      changed.insert(slot.code);
    }
  }
  remap(changed);
  return strokes;
}

bool SpareKeys::displaces(const std::set<KeySym>& keysyms) const {
  std::size_t unbound = keysyms.size(), empty = 0;
  for (const Slot& slot : slots_) {
    if (slot.keysym == NoSymbol) ++empty;
    if (keysyms.count(slot.keysym)) --unbound;
  }
  return unbound > empty;
}

bool SpareKeys::anyBound() const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const Slot& slot) { return slot.keysym != NoSymbol; });
}

void SpareKeys::restore() {
  std::set<KeyCode> changed;
  for (Slot& slot : slots_) {
    if (slot.keysym == NoSymbol) continue;
    slot.keysym = NoSymbol;
    changed.insert(slot.code);
  }
  remap(changed);
  XSync(display_, False);
}

// One request per run of consecutive codes: each request makes every client reload its map.
void SpareKeys::remap(const std::set<KeyCode>& codes) {
  std::map<KeyCode, std::vector<KeySym>> levels;
  for (KeyCode code : codes) levels[code] = {NoSymbol, NoSymbol};
  for (const Slot& slot : slots_)
    if (codes.count(slot.code)) levels[slot.code][slot.shift ? 1 : 0] = slot.keysym;
  for (auto run = levels.begin(); run != levels.end();) {
    std::vector<KeySym> symbols;
    auto end = run;
    KeyCode next = run->first;
    while (end != levels.end() && end->first == next) {
      symbols.insert(symbols.end(), end->second.begin(), end->second.end());
      ++end;
      ++next;
    }
    XChangeKeyboardMapping(display_, run->first, 2, symbols.data(),
                           static_cast<int>(symbols.size() / 2));
    run = end;
  }
}

}  // namespace x11
