// The keymap typed texts are sent in.
#include "Keymap.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>

#include "typing/Keysyms.h"

namespace wayland {
namespace {

constexpr std::uint32_t kFirstXkbCode = xkbCode(0);
constexpr std::uint32_t kLastXkbCode = 255;
constexpr std::array<std::uint32_t, 5> kFixedKeys{kSilentKey, kMarkKey, kControlKey, kLeftKey,
                                                  kCKey};

std::string keysymName(xkb_keysym_t keysym) {
  char name[64];
  if (xkb_keysym_get_name(keysym, name, sizeof name) < 0) return "NoSymbol";
  return name;
}

std::string keyName(std::uint32_t key) { return "<K" + std::to_string(xkbCode(key)) + ">"; }

std::string symbolsLine(std::uint32_t key, const std::string& keysym) {
  return "    key " + keyName(key) + " { [ " + keysym + " ] };\n";
}

}  // namespace

// Codes 9 to 255 make 247 usable keys, as code 8 belongs to input code 0, which is not handed out.
// Less the five fixed keys, 242 remain.
std::size_t keysPerRound() { return kLastXkbCode - kFirstXkbCode - kFixedKeys.size(); }

// Walks the text once, collecting distinct keysyms: a repeated character costs no key, and one
// without a keysym stays in its piece uncounted. The cut falls just before the character that
// would need key 243, which then opens the next piece. The pieces are views into `text`, so its
// characters must outlive them. An empty text gives no pieces.
std::vector<std::u32string_view> rounds(std::u32string_view text) {
  std::vector<std::u32string_view> cut;
  std::set<xkb_keysym_t> keysyms;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto keysym = typing::keysymFor(text[i]);
    if (!keysym || keysyms.count(*keysym)) continue;
    if (keysyms.size() == keysPerRound()) {
      cut.push_back(text.substr(start, i - start));
      start = i;
      keysyms.clear();
    }
    keysyms.insert(*keysym);
  }
  if (start < text.size()) cut.push_back(text.substr(start));
  return cut;
}

Keymap withKeysyms(const Keymap& kept, const std::set<xkb_keysym_t>& keysyms) {
  Keymap keymap;
  keymap.keys = kept.keys;
  // Fixed and kept keys are both barred from reuse, so kept keysyms use up room too. With nothing
  // kept, the first new keysym gets key 3, since 1 and 2 are fixed.
  std::set<std::uint32_t> taken(kFixedKeys.begin(), kFixedKeys.end());
  for (auto [keysym, key] : kept.keys) taken.insert(key);
  std::uint32_t free = 1;
  for (xkb_keysym_t keysym : keysyms) {
    if (keymap.keys.count(keysym)) continue;
    while (taken.count(free)) ++free;
    // Keys are handed out upwards, so once the last code is passed none is left for the remaining
    // keysyms either.
    if (xkbCode(free) > kLastXkbCode) break;
    keymap.keys[keysym] = free;
    taken.insert(free);
  }
  std::string codes, symbols;
  for (std::uint32_t key = 1; xkbCode(key) <= kLastXkbCode; ++key)
    codes += "    " + keyName(key) + " = " + std::to_string(xkbCode(key)) + ";\n";
  symbols += symbolsLine(kSilentKey, "NoSymbol");
  symbols += symbolsLine(kMarkKey, "NoSymbol");
  symbols += symbolsLine(kControlKey, "Control_L");
  // Without this mapping the key would carry the Control_L symbol but not set the Control
  // modifier.
  symbols += "    modifier_map Control { " + keyName(kControlKey) + " };\n";
  symbols += symbolsLine(kLeftKey, "Left");
  symbols += symbolsLine(kCKey, "c");
  for (auto [keysym, key] : keymap.keys) symbols += symbolsLine(key, keysymName(keysym));
  keymap.text =
      "xkb_keymap {\n  xkb_keycodes \"tastova\" {\n    minimum = 8;\n    maximum = 255;\n" + codes +
      "  };\n  xkb_types \"tastova\" { include \"complete\" };\n" +
      "  xkb_compatibility \"tastova\" { include \"complete\" };\n" +
      "  xkb_symbols \"tastova\" {\n" + symbols + "  };\n};\n";
  return keymap;
}

}  // namespace wayland
