/*
 * Decodes UTF-16 into code points, joining surrogate pairs and counting halves without a partner.
 */
#include "typing/Characters.h"

namespace typing {

Characters characters(std::u16string_view units) {
  Characters result;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    const bool high = (unit & 0xfc00) == 0xd800;
    // 0xd83d 0xde00 gives 0x1f600; the length check keeps a trailing high half from reading past
    // the end.
    if (high && i + 1 < units.size() && (units[i + 1] & 0xfc00) == 0xdc00)
      result.text.push_back(0x10000 + ((unit - 0xd800) << 10) + (units[++i] - 0xdc00));
    else if ((unit & 0xf800) == 0xd800)
      ++result.loneSurrogates;
    else
      result.text.push_back(unit);
  }
  return result;
}

}  // namespace typing
