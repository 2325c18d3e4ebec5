// Converting between UTF-8 and Latin-1 for the STRING target.
#include "Latin1.h"

namespace x11 {

std::optional<std::string> latin1(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += utf8[i];
    } else if ((lead == 0xc2 || lead == 0xc3) && i + 1 < utf8.size()) {
      // The lead's low two bits become the top bits of the result: 0xc3 0xa9 gives 0xc0 | 0x29 =
      // 0xe9. The increment consumes the second byte.
      bytes += static_cast<char>(((lead & 0x03) << 6) | (utf8[++i] & 0x3f));
    } else {
      // One character above U+00FF rejects the whole text rather than being dropped.
      return std::nullopt;
    }
  }
  return bytes;
}

std::string fromLatin1(const std::string& bytes) {
  std::string utf8;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // The reverse split: 0xe9 becomes 0xc3 0xa9.
      utf8 += static_cast<char>(0xc0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return utf8;
}

}  // namespace x11
