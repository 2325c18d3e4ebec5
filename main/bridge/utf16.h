#pragma once

#include <string>
#include <string_view>

namespace bridge {

// The UTF-16 code units of UTF-8 `text`; each ill-formed sequence becomes U+FFFD.
std::u16string utf16(const std::string& text);
// The UTF-8 of UTF-16 `units`; a lone surrogate becomes U+FFFD.
std::string utf8(std::u16string_view units);

}  // namespace bridge
