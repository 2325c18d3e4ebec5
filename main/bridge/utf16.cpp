/*
 * Converts through ICU, giving type the units it cuts into chunks.
 */
#include "bridge/utf16.h"

#include <unicode/unistr.h>

namespace bridge {

std::u16string utf16(const std::string& text) {
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  // The explicit length keeps embedded NULs; getBuffer() promises no terminator.
  return std::u16string(units.getBuffer(), static_cast<std::size_t>(units.length()));
}

}  // namespace bridge
