#include "gtk/ShortcutText.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace gtk {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kModifiers{{
    {"⌃", "Strg"},
    {"⌥", "Alt"},
}};

// The modifier glyph at the start of `text`, as a word; empty when there is none.
std::string_view modifierAt(std::string_view text, std::size_t& length) {
  for (const auto& [glyph, word] : kModifiers)
    if (text.starts_with(glyph)) {
      length = glyph.size();
      return word;
    }
  return {};
}

// Reads glyphs and the key after them from the start of `text`; false when `text` does not
// start with a shortcut. `length` is how much of `text` it takes.
bool readShortcut(std::string_view text, std::string& written, std::size_t& length) {
  std::string words;
  std::size_t at = 0, glyph = 0;
  for (std::string_view word; !(word = modifierAt(text.substr(at), glyph)).empty(); at += glyph)
    words.append(word).append("+");
  // The key is a letter or digit of its own.
  if (words.empty() || at >= text.size() || !std::isalnum(static_cast<unsigned char>(text[at])))
    return false;
  written = words + text[at];
  length = at + 1;
  return true;
}

}  // namespace

std::string linuxShortcuts(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::string shortcut;
    std::size_t length = 0;
    if (readShortcut(std::string_view(text).substr(at), shortcut, length)) {
      out += shortcut;
      at += length;
    } else {
      out += text[at++];
    }
  }
  return out;
}

MenuTitle splitMenuTitle(const std::string& title) {
  const auto gap = title.rfind("  ");
  std::string shortcut;
  std::size_t length = 0;
  if (gap == std::string::npos ||
      !readShortcut(std::string_view(title).substr(gap + 2), shortcut, length) ||
      gap + 2 + length != title.size())
    return {title, ""};
  return {title.substr(0, gap), shortcut};
}

}  // namespace gtk
