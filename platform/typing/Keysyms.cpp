/*
 * Turns one character into an X11 keysym by range checks whose order matters: newline, carriage
 * return and tab must be settled before control characters are refused.
 */
#include "typing/Keysyms.h"

namespace typing {
namespace {

constexpr std::uint32_t kReturn = 0xff0d;
constexpr std::uint32_t kTab = 0xff09;
constexpr std::uint32_t kUnicodeKeysyms = 0x01000000;

}  // namespace

std::optional<std::uint32_t> keysymFor(char32_t character) {
  if (character == U'\n' || character == U'\r') return kReturn;
  if (character == U'\t') return kTab;
  if (character < 0x20 || (character >= 0x7f && character < 0xa0)) return std::nullopt;
  if ((character >= 0xd800 && character < 0xe000) || character > 0x10ffff) return std::nullopt;
  if (character < 0x100) return character;
  // The euro sign, U+20AC, becomes 0x010020ac.
  return kUnicodeKeysyms | character;
}

}  // namespace typing
