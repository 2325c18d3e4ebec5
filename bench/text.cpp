// Prints one of the typing benchmark's texts, for the benchmarks that type from a script.
// Usage: bench_text keymap-heavy|german-prose|mixed|repeated-mix|many-distinct CHARACTERS
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "typing_texts.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const auto characters = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
  std::u32string text;
  if (!std::strcmp(argv[1], "keymap-heavy"))
    text = bench::keymapHeavy(characters);
  else if (!std::strcmp(argv[1], "german-prose"))
    text = bench::germanProse(characters);
  else if (!std::strcmp(argv[1], "mixed"))
    text = mixedText(characters);
  else if (!std::strcmp(argv[1], "repeated-mix"))
    text = bench::repeatedMix(characters);
  else if (!std::strcmp(argv[1], "many-distinct"))
    text = bench::manyDistinct(characters);
  else
    return 2;
  std::fputs(utf8(text).c_str(), stdout);
  return 0;
}
