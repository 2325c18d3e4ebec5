// Key positions: virtual key codes of the original (ANSI) keyboard and their evdev key codes.
#include <array>
#include <utility>

#include "KeyCodes.h"

namespace x11 {

std::optional<unsigned> xKeyCode(platform::KeyCode code) {
  // Letters, then Left arrow; evdev key codes are the kernel's plus 8.
  static constexpr std::array<std::pair<platform::KeyCode, unsigned>, 27> positions{{
      {0, 38},  {1, 39},  {2, 40},  {3, 41},  {4, 43},  {5, 42},  {6, 52},  {7, 53},  {8, 54},
      {9, 55},  {11, 56}, {12, 24}, {13, 25}, {14, 26}, {15, 27}, {16, 29}, {17, 28}, {31, 32},
      {32, 30}, {34, 31}, {35, 33}, {37, 46}, {38, 44}, {40, 45}, {45, 57}, {46, 58}, {123, 113},
  }};
  for (auto [virtualCode, xCode] : positions)
    if (virtualCode == code) return xCode;
  return std::nullopt;
}

}  // namespace x11
