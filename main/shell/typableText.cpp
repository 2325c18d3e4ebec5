#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "AppDelegate.h"

namespace {

// The control character (C0, DEL or C1) whose UTF-8 begins at `at`, with its length in bytes;
// Tab, line feed and carriage return count as text.
std::pair<unsigned, std::size_t> controlAt(const std::string& text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f)
    return {byte, 1};
  const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0u;
  if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) return {next, 2};
  return {0, 0};
}

struct LeftOut {
  unsigned character;
  int count;
};

std::string said(const std::vector<LeftOut>& leftOut, int total) {
  std::string line = "Tastova: --type lässt " + std::to_string(total) + " Steuerzeichen aus:";
  const char* separator = " ";
  for (const auto& [character, count] : leftOut) {
    char name[8];
    std::snprintf(name, sizeof name, "U+%04X", character);
    line += separator + std::string(name);
    if (count > 1) line += " (" + std::to_string(count) + "-mal)";
    separator = ", ";
  }
  return line + ".";
}

}  // namespace

std::string AppDelegate::typableText(const std::string& text) {
  std::string typable;
  std::vector<LeftOut> leftOut;
  int total = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto control = controlAt(text, at);
    if (control.second == 0) {
      typable += text[at++];
      continue;
    }
    auto seen = std::find_if(leftOut.begin(), leftOut.end(), [&control](const LeftOut& each) {
      return each.character == control.first;
    });
    if (seen == leftOut.end())
      leftOut.push_back({control.first, 1});
    else
      ++seen->count;
    ++total;
    at += control.second;
  }
  if (total > 0) platform::SystemLog::shared().log(said(leftOut, total));
  return typable;
}
