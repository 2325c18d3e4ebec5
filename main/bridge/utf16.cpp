#include "bridge/utf16.h"

#include <unicode/unistr.h>

namespace bridge {

std::u16string utf16(const std::string& text) {
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  // The explicit length keeps embedded NULs; getBuffer() promises no terminator.
  return std::u16string(units.getBuffer(), static_cast<std::size_t>(units.length()));
}

std::string utf8(std::u16string_view units) {
  std::string text;
  icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(text);
  return text;
}

}  // namespace bridge
