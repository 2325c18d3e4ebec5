// Binding spare key codes a round at a time, and giving them their empty mapping back.
#include "SpareKeys.h"

#include <X11/XKBlib.h>

#include <algorithm>

namespace x11 {
namespace {

// The standard type of four levels reached with Shift and the third-level key, when the
// third-level key sets one of its modifiers; none otherwise.
std::optional<int> fourLevelType(Display* display, KeyCode level3Key) {
  const Atom fourLevel = XInternAtom(display, "FOUR_LEVEL", True);
  if (fourLevel == None) return std::nullopt;
  XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbModifierMapMask, XkbUseCoreKbd);
  if (!xkb) return std::nullopt;
  std::optional<int> found;
  if (XkbGetNames(display, XkbKeyTypeNamesMask, xkb) == Success) {
    for (int i = 0; i < xkb->map->num_types && !found; ++i) {
      const XkbKeyTypeRec& type = xkb->map->types[i];
      if (type.name == fourLevel && type.num_levels == 4 &&
          (type.mods.mask & ~ShiftMask & xkb->map->modmap[level3Key]))
        found = i;
    }
  }
  XkbFreeKeyboard(xkb, 0, True);
  return found;
}

}  // namespace

SpareKeys::SpareKeys(Display* display, const std::vector<KeyCode>& codes, bool shiftAvailable,
                     std::optional<KeyCode> level3Key, unsigned groups)
    : display_(display), groups_(groups) {
  if (shiftAvailable) {
    levels_ = 2;
    keyType_ = XkbTwoLevelIndex;
    if (auto type = level3Key ? fourLevelType(display, *level3Key) : std::nullopt) {
      levels_ = 4;
      keyType_ = *type;
    }
  }
  // Levels that take fewer modifiers first, in every group: fewer events for the target.
  for (unsigned level = 0; level < levels_; ++level)
    for (unsigned group = 0; group < groups_; ++group)
      for (KeyCode code : codes) slots_.push_back({code, level, group});
}

SpareKeys::~SpareKeys() { restore(); }

std::map<KeySym, KeyStroke> SpareKeys::bindRound(const std::set<KeySym>& keysyms) {
  std::map<KeySym, KeyStroke> strokes;
  std::set<KeySym> missing = keysyms;
  for (const Slot& slot : slots_) {
    if (missing.erase(slot.keysym)) strokes[slot.keysym] = slot.stroke();
  }
  // Empty slots first, then those whose keysym this round does not want.
  std::set<KeyCode> changed;
  for (bool displacing : {false, true}) {
    for (Slot& slot : slots_) {
      if (missing.empty()) break;
      if ((slot.keysym != NoSymbol) != displacing || keysyms.count(slot.keysym)) continue;
      slot.keysym = *missing.begin();
      missing.erase(missing.begin());
      strokes[slot.keysym] = slot.stroke();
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

// One request for the whole round: each request makes every client reload its map. XKB
// takes a range of keys; those between the spare codes go back as they are.
void SpareKeys::remap(const std::set<KeyCode>& codes) {
  if (codes.empty()) return;
  // A key whose width changes has its actions resized too: they are read with the rest.
  XkbDescPtr xkb =
      XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask, XkbUseCoreKbd);
  if (!xkb) return;
  for (KeyCode code : codes) {
    std::vector<KeySym> symbols(groups_ * levels_, NoSymbol);
    int groups = 0;
    for (const Slot& slot : slots_) {
      if (slot.code != code || slot.keysym == NoSymbol) continue;
      symbols[slot.group * levels_ + slot.level] = slot.keysym;
      groups = std::max(groups, static_cast<int>(slot.group) + 1);
    }
    // A level left empty repeats the one below it, as a key with fewer levels would.
    for (std::size_t level = 1; levels_ > 1 && level < symbols.size(); level += 2)
      if (symbols[level] == NoSymbol) symbols[level] = symbols[level - 1];
    int types[XkbNumKbdGroups] = {keyType_, keyType_, keyType_, keyType_};
    XkbChangeTypesOfKey(xkb, code, groups, XkbAllGroupsMask, types, nullptr);
    if (groups > 0) std::copy_n(symbols.begin(), groups * levels_, XkbKeySymsPtr(xkb, code));
  }
  XkbMapChangesRec changes{};
  changes.changed = XkbKeySymsMask;
  changes.first_key_sym = *codes.begin();
  changes.num_key_syms = static_cast<unsigned char>(*codes.rbegin() - *codes.begin() + 1);
  XkbChangeMap(display_, xkb, &changes);
  XkbFreeKeyboard(xkb, 0, True);
}

}  // namespace x11
