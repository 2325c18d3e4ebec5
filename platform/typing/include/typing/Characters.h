#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace typing {

// A chunk's UTF-16 units read as characters. A lone surrogate cannot be typed: it alone is
// left out, and counted, so that the layer can say so.
struct Characters {
  std::u32string text;
  std::size_t loneSurrogates = 0;
};

Characters characters(std::u16string_view units);

}  // namespace typing
