#pragma once

#include <string>

namespace bridge {

// The UTF-16 code units of UTF-8 `text`; each ill-formed sequence becomes U+FFFD.
std::u16string utf16(const std::string& text);

}  // namespace bridge
