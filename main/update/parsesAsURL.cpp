#include <cctype>

#include "update/release.h"

namespace update {
namespace {

bool isURLCharacter(unsigned char c) {
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
  return std::isalnum(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

bool parsesAsURL(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == 0 || colon == std::string_view::npos ||
      !std::isalpha(static_cast<unsigned char>(text.front())))
    return false;
  for (char c : text.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        return false;
      i += 2;
    } else if (c >= 0x80 || !isURLCharacter(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace update
