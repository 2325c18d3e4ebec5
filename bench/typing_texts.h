#pragma once

#include <cstddef>
#include <string>

#include "MixedText.h"

// The benchmark's classes of text, each of a given number of characters.
namespace bench {

// German prose: letters, umlauts and ß, punctuation, typographic quotes now and then.
inline std::u32string germanProse(std::size_t characters) {
  static const std::u32string prose =
      U"Über den Wiesen lag noch der Nebel, als die Fähre ablegte. Müde Reisende "
      U"drängten sich an die Reling, und jemand rief „Gute Fahrt!“ hinüber zum Ufer. "
      U"Die Straße hinauf zum Dorf war schmal und steil; große Steine säumten den Weg. "
      U"Im Gasthaus bestellte sie Kaffee und ein Stück Käsekuchen, dann schrieb sie "
      U"ihrer Schwester einen Brief über die Reise, die Berge und das schöne Wetter. ";
  std::u32string text;
  while (text.size() < characters) text += prose;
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
  static const std::u32string words = U"the sound of a word in ipa is written like";
  std::u32string text;
  unsigned long state = 20260101;
  std::size_t word = 0;
  while (text.size() < characters) {
    state = state * 6364136223846793005UL + 1442695040888963407UL;
    if ((state >> 40) % 100 < 46) {
      text += off[(state >> 33) % off.size()];
    } else {
      text += words[word];
      word = (word + 1) % words.size();
    }
  }
  text.resize(characters);
  return text;
}

}  // namespace bench
