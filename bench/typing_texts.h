#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "MixedText.h"

// The benchmark's classes of text, each of a given number of characters.
namespace bench {

// `piece` over and over, cut at `characters`.
inline std::u32string repeated(std::u32string_view piece, std::size_t characters) {
  std::u32string text;
  while (text.size() < characters) text += piece;
  text.resize(characters);
  return text;
}

// German prose: letters, umlauts and ß, punctuation, typographic quotes now and then.
inline std::u32string germanProse(std::size_t characters) {
  static const std::u32string prose =
      U"Über den Wiesen lag noch der Nebel, als die Fähre ablegte. Müde Reisende "
      U"drängten sich an die Reling, und jemand rief „Gute Fahrt!“ hinüber zum Ufer. "
      U"Die Straße hinauf zum Dorf war schmal und steil; große Steine säumten den Weg. "
      U"Im Gasthaus bestellte sie Kaffee und ein Stück Käsekuchen, dann schrieb sie "
      U"ihrer Schwester einen Brief über die Reise, die Berge und das schöne Wetter. ";
  return repeated(prose, characters);
}

// Words with characters of `off` between them, `percent` of all characters, in a fixed
// pseudo-random order.
inline std::u32string interleaved(const std::u32string& off, std::u32string_view words,
                                  unsigned long seed, unsigned percent, std::size_t characters) {
  std::u32string text;
  unsigned long state = seed;
  std::size_t word = 0;
  while (text.size() < characters) {
    state = state * 6364136223846793005UL + 1442695040888963407UL;
    if ((state >> 40) % 100 < percent) {
      text += off[(state >> 33) % off.size()];
    } else {
      text += words[word];
      word = (word + 1) % words.size();
    }
  }
  text.resize(characters);
  return text;
}

// Heavy on the keyboard map: 65 distinct characters off the US layout (IPA, typographic
// quotes and dashes, arrows, mathematical signs, letters with diacritics beyond German,
// emoji with a skin-tone modifier, combining accents), nearly half of all characters.
inline std::u32string keymapHeavy(std::size_t characters) {
  static const std::u32string off =
      U"əʃŋːʒθðɛɔæɑɪʊʌɐɣχʁ„“‚‘–—…«»←→↑↓⇒⇔∞≠≤≥±×÷√∑∫≈∂żčďěňřšťůžőűøåñ"
      U"😀👍🏽\u0301\u0308";
  return interleaved(off, U"the sound of a word in ipa is written like", 20260101, 46, characters);
}

// Fifteen distinct characters over and over, a third of them off the US layout and one
// outside the Basic Multilingual Plane: a long text that keeps a slow field busy.
inline std::u32string repeatedMix(std::size_t characters) {
  return repeated(U"aə„b“c→d∞eżf😀g", characters);
}

// More distinct characters than one keymap of the compositor's virtual keyboard holds (242):
// Cyrillic, Greek, arrows and mathematical signs, 488 in all, between plain words.
inline std::u32string manyDistinct(std::size_t characters) {
  std::u32string off;
  for (char32_t c = U'\u0410'; c <= U'\u044f'; ++c) off += c;
  for (char32_t c = U'\u0391'; c <= U'\u03c9'; ++c)
    if (c != U'\u03a2') off += c;  // unassigned
  for (char32_t c = U'\u2190'; c <= U'\u22ff'; ++c) off += c;
  return interleaved(off, U"the sound of a word is written like", 20270103, 50, characters);
}

}  // namespace bench
