/*
 * Builds a repeatable stretch of mixed-script text as code points and turns such text into UTF-8
 * bytes. The text is drawn piece by piece with a generator that starts from a fixed state, so
 * equal lengths give equal texts in every run. Lengths are counted in code points, not bytes or
 * visible characters, until the second function encodes them.
 */
#pragma once

#include <cstddef>
#include <string>

// Texts that exercise typing: Latin, umlauts, IPA, typographic marks, arrows, emoji outside
// the Basic Multilingual Plane and combining marks, in a fixed pseudo-random order, in
// paragraphs (a text field lays a paragraph out again on every key press).
inline std::u32string mixedText(std::size_t characters) {
  static const char32_t* const pieces[] = {U"The quick brown fox jumps over the lazy dog.",
                                           U"Grüße aus Köln, Straße, ÄÖÜ äöü ß",
                                           U"ə ʃ ŋ ː ʒ θ ð ɛ ɔ æ",
                                           U"„Zitat“ – ‚halb‘ … »so« «ça»",
                                           U"← → ↑ ↓ ⇒ ⇔",
                                           U"😀 🎉 👍 🇩🇪 𝄞",
                                           U"e\u0301 a\u0308 n\u0303 o\u0302",
                                           U"0123456789 !@#$%^&*()_+-=[]{};:'\"\\|,.<>/?`~",
                                           U"naïve café résumé",
                                           U"€ £ ¥ © ® ™ ° ± ×"};
  constexpr std::size_t count = sizeof(pieces) / sizeof(pieces[0]);
  std::u32string text;
  unsigned long state = 20240611;
  while (text.size() < characters) {
    // Unsigned arithmetic wraps on overflow, which the generator relies on. The index below is
    // taken from the upper bits, since the low bits of such a sequence repeat after short periods.
    state = state * 6364136223846793005UL + 1442695040888963407UL;
    text += pieces[(state >> 33) % count];
    text += U' ';
  }
  // The loop overshoots by up to a piece and its space; the cut makes the length exact, though it
  // may part a letter from its combining mark.
  text.resize(characters);
  return text;
}

inline std::string utf8(std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes: ə, U+0259, becomes c9 99.
      bytes += static_cast<char>(0xc0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xe0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      bytes += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      // Four bytes: 😀, U+1F600, becomes f0 9f 98 80.
      bytes += static_cast<char>(0xf0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      bytes += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return bytes;
}
