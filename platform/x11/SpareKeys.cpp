// Binding spare key codes a round at a time, and giving them their empty mapping back.
#include "SpareKeys.h"

#include <algorithm>

namespace x11 {

SpareKeys::SpareKeys(Display* display, const std::vector<KeyCode>& codes, bool shiftAvailable,
                     unsigned groups)
    : display_(display) {
  // The first group's plain level first: a code's second group is bound only once its
  // first holds a keysym, so that the server keeps both groups.
  for (unsigned group = 0; group < groups; ++group) {
    for (bool shift : {false, true}) {
      if (shift && !shiftAvailable) continue;
      for (KeyCode code : codes) slots_.push_back({code, shift, group});
    }
  }
}

SpareKeys::~SpareKeys() { restore(); }

std::map<KeySym, KeyStroke> SpareKeys::bindRound(const std::set<KeySym>& keysyms) {
  std::map<KeySym, KeyStroke> strokes;
  std::set<KeySym> missing = keysyms;
  for (const Slot& slot : slots_) {
    if (missing.erase(slot.keysym)) strokes[slot.keysym] = {slot.code, slot.shift, slot.group};
  }
  // Empty slots first, then those whose keysym this round does not want.
  std::set<KeyCode> changed;
  for (bool displacing : {false, true}) {
    for (Slot& slot : slots_) {
      if (missing.empty()) break;
      if ((slot.keysym != NoSymbol) != displacing || keysyms.count(slot.keysym)) continue;
      slot.keysym = *missing.begin();
      missing.erase(missing.begin());
      strokes[slot.keysym] = {slot.code, slot.shift, slot.group};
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
// The core mapping's four keysyms of a code are its two groups of two levels.
void SpareKeys::remap(const std::set<KeyCode>& codes) {
  constexpr int kPerCode = 4;
  std::map<KeyCode, std::vector<KeySym>> levels;
  for (KeyCode code : codes) levels[code] = std::vector<KeySym>(kPerCode, NoSymbol);
  for (const Slot& slot : slots_)
    if (codes.count(slot.code))
      levels[slot.code][2 * slot.group + (slot.shift ? 1 : 0)] = slot.keysym;
  // A letter alone in a group would get its other case added by the server (Ü becomes ü and
  // Ü): the second level repeats the first until it holds a keysym of its own.
  for (auto& [code, keysyms] : levels)
    for (int group = 0; group < kPerCode; group += 2)
      if (keysyms[group + 1] == NoSymbol) keysyms[group + 1] = keysyms[group];
  for (auto run = levels.begin(); run != levels.end();) {
    std::vector<KeySym> symbols;
    auto end = run;
    KeyCode next = run->first;
    while (end != levels.end() && end->first == next) {
      symbols.insert(symbols.end(), end->second.begin(), end->second.end());
      ++end;
      ++next;
    }
    XChangeKeyboardMapping(display_, run->first, kPerCode, symbols.data(),
                           static_cast<int>(symbols.size() / kPerCode));
    run = end;
  }
}

}  // namespace x11
