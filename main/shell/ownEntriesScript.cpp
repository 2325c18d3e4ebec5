#include <algorithm>

#include "AppDelegate.h"
#include "platform/BoundedJson.h"
#include "shell/loneSurrogates.h"

namespace {

constexpr const char* kOwnEntriesFile = "entries.json";
// Own entries are typed by hand: a few kilobytes. More is no entries file of the user's.
constexpr std::size_t kMaxOwnEntriesBytes = 1 << 20;
// A list of entries of strings nests three deep; deeper values are dropped before they reach
// the script, whose serializer recurses.
constexpr int kMaxOwnEntriesDepth = 8;

using Refusal = platform::FileContents::Refusal;

// Line and column (from 1) of the byte a parse error names (from 1: the last one read).
nlohmann::json positionOf(const std::string& text, std::size_t byte) {
  const std::size_t before = std::min(byte > 0 ? byte - 1 : 0, text.size());
  // Before the first byte no line has started: rfind from npos would find the file's last one.
  const auto lineStart = before == 0 ? std::string::npos : text.rfind('\n', before - 1);
  const std::size_t line = 1 + std::count(text.begin(), text.begin() + before, '\n');
  const std::size_t column = before - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
  return {{"line", line}, {"column", column}};
}

nlohmann::json refusalOf(const platform::FileContents& contents) {
  switch (contents.refusal) {
    case Refusal::notRegularFile:
      return {{"kind", "notRegularFile"}};
    case Refusal::tooLarge:
      return {{"kind", "tooLarge"}, {"limit", kMaxOwnEntriesBytes}};
    case Refusal::unreadable:
      return {{"kind", "unreadable"}, {"reason", contents.reason}};
    case Refusal::none:
      break;
  }
  return nullptr;
}

void addEntries(nlohmann::json& handed, std::string text) {
  const auto replaced = shell::replaceLoneSurrogates(text);
  auto parsed = platform::parseBounded(text, kMaxOwnEntriesDepth);
  if (parsed.value.is_discarded()) {
    handed["error"] = positionOf(text, parsed.errorByte);
    return;
  }
  handed["entries"] = std::move(parsed.value);
  if (!replaced.empty()) handed["replaced"] = replaced;
}

}  // namespace

std::string AppDelegate::ownEntriesScript() {
  auto& files = platform::FileManager::defaultManager();
  const auto path = files.applicationSupportDirectory() / kOwnEntriesFile;
  auto contents = files.contentsAtPath(path, kMaxOwnEntriesBytes);
  if (!contents) return "";
  nlohmann::json handed{{"file", path.string()}};
  if (contents->refusal != Refusal::none)
    handed["refused"] = refusalOf(*contents);
  else
    addEntries(handed, std::move(contents->bytes));
  // Bytes that are no UTF-8 become U+FFFD rather than end the palette.
  return "window.tasOwnEntries = " +
         handed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ";";
}
