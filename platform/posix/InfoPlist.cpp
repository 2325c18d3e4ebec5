/*
 * Scans plist text forward with one position, at, which each element read moves on. The loop finds
 * a key, reads it, and stores the pair if a string follows directly; it stops at the first closing
 * dict tag after the current position.
 */
#include "InfoPlist.h"

#include <optional>
#include <string>

namespace posix {
namespace {

// One pass, with no second look at the output: "&amp;lt;" gives "&lt;", not "<". Unknown entities
// stay as they are.
std::string unescaped(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (auto [entity, character] : kEntities)
      if (text.substr(i).starts_with(entity)) {
        plain += character;
        i += entity.size() - 1;
        replaced = true;
        break;
      }
    if (!replaced) plain += text[i];
  }
  return plain;
}

// Reads "<tag>text</tag>" at `at` (after blanks), moving `at` past it.
std::optional<std::string> element(std::string_view xml, std::size_t& at, std::string_view tag) {
  const std::size_t start = xml.find_first_not_of(" \t\r\n", at);
  const std::string open = "<" + std::string(tag) + ">";
  const std::string close = "</" + std::string(tag) + ">";
  if (start == xml.npos || xml.substr(start).rfind(open, 0) != 0) return std::nullopt;
  const std::size_t end = xml.find(close, start + open.size());
  if (end == xml.npos) return std::nullopt;
  // Moves on only after success, so after a value of another kind the search for the next key
  // starts right behind the current one.
  at = end + close.size();
  return unescaped(xml.substr(start + open.size(), end - start - open.size()));
}

}  // namespace

nlohmann::json parseInfoPlist(std::string_view xml) {
  nlohmann::json info = nlohmann::json::object();
  const std::size_t dict = xml.find("<dict>");
  if (dict == xml.npos) return info;
  for (std::size_t at = dict + 6;;) {
    const std::size_t keyStart = xml.find("<key>", at);
    // Without a closing tag find gives npos, the largest value, and keys are still read.
    if (keyStart == xml.npos || keyStart > xml.find("</dict>", at)) break;
    at = keyStart;
    auto key = element(xml, at, "key");
    if (!key) break;
    if (auto value = element(xml, at, "string")) info[*key] = *value;
  }
  return info;
}

}  // namespace posix
