/*
 * Turns the UTF-8 body of a release into short plain text. The bold marks go first, on the bytes,
 * so that blanks they enclosed at the ends are trimmed too; the rest works on UTF-16 offsets. The
 * length is measured after trimming, and only a text that is really cut gets the ellipsis.
 */
#include "update/release.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace update {
namespace {

constexpr int kMaxCharacters = 600;

std::string withoutBold(const std::string& body) {
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    // Near the end compare takes only the bytes left, so a lone last "*" is kept. "***" loses two
    // and keeps one.
    if (body.compare(i, 2, "**") == 0)
      ++i;
    else
      text += body[i];
  }
  return text;
}

// Space separators, tab, line feed, vertical tab, form feed, carriage return, next line, and
// the line and paragraph separators.
bool isBlank(UChar32 c) {
  return u_charType(c) == U_SPACE_SEPARATOR || (c >= 0x09 && c <= 0x0D) || c == 0x85 ||
         c == 0x2028 || c == 0x2029;
}

icu::UnicodeString trimmed(const icu::UnicodeString& text) {
  std::int32_t start = 0;
  std::int32_t end = text.length();
  while (start < end && isBlank(text.char32At(start))) start = text.moveIndex32(start, 1);
  // Steps go by whole code points, so a surrogate pair is never split.
  while (end > start && isBlank(text.char32At(text.moveIndex32(end, -1))))
    end = text.moveIndex32(end, -1);
  return icu::UnicodeString(text, start, end - start);
}

// The offset after the first `count` grapheme clusters, or -1 when the text has no more.
std::int32_t offsetAfterClusters(const icu::UnicodeString& text, int count) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without a break iterator, code points are counted instead, which may cut inside a cluster.
  if (U_FAILURE(status)) return text.countChar32() > count ? text.moveIndex32(0, count) : -1;
  clusters->setText(text);
  clusters->first();
  const std::int32_t offset = clusters->next(count);
  // An offset at the very end means exactly `count` clusters: nothing follows, so nothing is cut.
  return offset == icu::BreakIterator::DONE || offset == text.length() ? -1 : offset;
}

}  // namespace

std::string releaseNotes(const std::string& body) {
  icu::UnicodeString notes = trimmed(icu::UnicodeString::fromUTF8(withoutBold(body)));
  if (const std::int32_t cut = offsetAfterClusters(notes, kMaxCharacters); cut >= 0) {
    notes.truncate(cut);
    notes.append(icu::UnicodeString::fromUTF8(" …"));
  }
  std::string text;
  return notes.toUTF8String(text);
}

}  // namespace update
