#pragma once

#include <optional>
#include <string>

#include "platform/Pasteboard.h"

namespace wayland {

// Plain text in the order we prefer it; Xwayland's owners appear under their X11 names.
inline constexpr const char* kPlainText[] = {"text/plain;charset=utf-8", "UTF8_STRING",
                                             "text/plain"};

// A text, offered as every type of plain text.
inline platform::PasteboardItemData plainTextItem(const std::string& text) {
  platform::PasteboardItemData item;
  for (const char* type : kPlainText) item.emplace_back(type, text);
  return item;
}

// The plain text among our own contents, if any.
inline std::optional<std::string> plainTextOf(const platform::PasteboardItemData& own) {
  for (const char* type : kPlainText)
    for (const auto& [offered, bytes] : own)
      if (offered == type) return bytes;
  return std::nullopt;
}

}  // namespace wayland
