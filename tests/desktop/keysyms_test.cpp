// The keysyms the desktop layers type characters with decode back to the same characters in
// GTK 3 and in xkbcommon (which compositors and GTK 4 read keymaps with), and survive the trip
// through a keymap's text by name.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "typing/Keysyms.h"

namespace {

std::string hex(char32_t character) {
  std::ostringstream out;
  out << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(character);
  return out.str();
}

void expectTypedExactly(char32_t character) {
  auto keysym = typing::keysymFor(character);
  ASSERT_TRUE(keysym) << hex(character);
  EXPECT_EQ(gdk_keyval_to_unicode(*keysym), character) << "GTK 3: " << hex(character);
  EXPECT_EQ(xkb_keysym_to_utf32(*keysym), character) << "xkbcommon: " << hex(character);
  char name[64];
  ASSERT_GT(xkb_keysym_get_name(*keysym, name, sizeof name), 0) << hex(character);
  EXPECT_EQ(xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS), *keysym)
      << name << " for " << hex(character);
}

// Code points of the page's entries: the characters themselves and their \u escapes.
std::set<char32_t> paletteCharacters() {
  std::ifstream file(TASTOVA_ENTRIES);
  const std::string source{std::istreambuf_iterator<char>(file), {}};
  std::set<char32_t> found;
  for (std::size_t i = 0; i < source.size();) {
    const auto lead = static_cast<unsigned char>(source[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    char32_t character = length == 1 ? lead : lead & (0x3f >> (length - 1));
    for (int k = 1; k < length; ++k)
      character = (character << 6) | (static_cast<unsigned char>(source[i + k]) & 0x3f);
    if (source.compare(i, 2, "\\u") == 0)
      character = static_cast<char32_t>(std::stoul(source.substr(i + 2, 4), nullptr, 16));
    if (character >= 0x20) found.insert(character);
    i += static_cast<std::size_t>(length);
  }
  return found;
}

// xkbcommon's own choice for these is a legacy keysym that GTK 3 or Xlib reads as another
// character or as none: ‰ as none, ⟨ ⟩ as 〈 〉, ∼ as ≅, and so on.
TEST(Keysyms, KnownMisreadLegacyKeysymsAreNotUsed) {
  const char32_t misread[] = {
      0x11f0, 0x2025, 0x2030, 0x223c, 0x2243, 0x239b, 0x239d, 0x239e, 0x23a0, 0x23a1, 0x23a3,
      0x23a4, 0x23a6, 0x23a8, 0x23ac, 0x23b7, 0x23ba, 0x23bb, 0x23bc, 0x23bd, 0x2423, 0x2500,
      0x250c, 0x25ae, 0x25af, 0x27e8, 0x27e9, 0x3181, U'≡',   U'⇔',  // xterm reads these two wrong
  };

  for (char32_t character : misread) {
    expectTypedExactly(character);
    EXPECT_EQ(*typing::keysymFor(character), 0x01000000u | character) << hex(character);
  }
}

TEST(Keysyms, EveryCharacterOfThePlanesDecodesBack) {
  for (char32_t character = 0x20; character < 0x30000; ++character)
    if (typing::keysymFor(character)) expectTypedExactly(character);
}

TEST(Keysyms, EveryCharacterOfThePaletteIsTyped) {
  const std::set<char32_t> characters = paletteCharacters();
  ASSERT_GT(characters.size(), 100u);
  for (char32_t character : characters) expectTypedExactly(character);
}

TEST(Keysyms, LineBreaksAndTabsArePressedControlsAreNot) {
  EXPECT_EQ(typing::keysymFor(U'\n'), 0xff0du);
  EXPECT_EQ(typing::keysymFor(U'\r'), 0xff0du);
  EXPECT_EQ(typing::keysymFor(U'\t'), 0xff09u);
  for (char32_t none : {U'\0', U'\x1b', U'\x7f', U'\x85', char32_t(0xd800), char32_t(0x110000)})
    EXPECT_FALSE(typing::keysymFor(none)) << hex(none);
}

}  // namespace
