#include "bridge/graphemes.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace bridge {

std::size_t graphemeCount(const std::string& text) {
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without ICU's break rules, code points are the closest count there is.
  if (U_FAILURE(status)) return static_cast<std::size_t>(units.countChar32());
  clusters->setText(units);
  std::size_t count = 0;
  for (clusters->first(); clusters->next() != icu::BreakIterator::DONE;) ++count;
  return count;
}

}  // namespace bridge
