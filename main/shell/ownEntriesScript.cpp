#include <algorithm>

#include "AppDelegate.h"

namespace {

constexpr const char* kOwnEntriesFile = "entries.json";

// Line and column (from 1) of the byte a parse error names (from 1: the last one read).
nlohmann::json positionOf(const std::string& text, std::size_t byte) {
  const std::size_t before = std::min(byte > 0 ? byte - 1 : 0, text.size());
  const auto lineStart = text.rfind('\n', before == 0 ? std::string::npos : before - 1);
  const std::size_t line = 1 + std::count(text.begin(), text.begin() + before, '\n');
  const std::size_t column = before - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
  return {{"line", line}, {"column", column}};
}

}  // namespace

std::string AppDelegate::ownEntriesScript() {
  auto& files = platform::FileManager::defaultManager();
  const auto path = files.applicationSupportDirectory() / kOwnEntriesFile;
  const auto text = files.contentsAtPath(path);
  if (!text) return "";
  nlohmann::json handed{{"file", path.string()}};
  try {
    handed["entries"] = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& error) {
    handed["error"] = positionOf(*text, error.byte);
  }
  // Bytes that are no UTF-8 become U+FFFD rather than end the palette.
  return "window.tasOwnEntries = " +
         handed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ";";
}
