#pragma once

#include <cstdint>
#include <optional>

namespace typing {

// The keysym that types a character: Return and Tab for line breaks and tabs, the Latin-1
// keysym for Latin-1, the Unicode keysym (0x01000000 + code point) for everything else. The
// legacy keysyms beyond Latin-1 are not used: toolkits decode a number of them (0xad5, 0xabc,
// 0x8cf, …) as other characters or as none. None for other control characters and lone
// surrogates.
std::optional<std::uint32_t> keysymFor(char32_t character);

}  // namespace typing
