#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Pasteboard.h"

namespace wayland {

// One clipboard item as read: every offered type, with bytes for those that could be read.
class ClipboardItem : public platform::PasteboardItem {
 public:
  std::vector<std::string> types() const override { return types_; }
  std::optional<std::string> dataForType(const std::string& type) const override {
    auto found = bytes_.find(type);
    if (found == bytes_.end()) return std::nullopt;
    return found->second;
  }
  void add(const std::string& type, std::optional<std::string> bytes) {
    types_.push_back(type);
    if (bytes) bytes_.emplace(type, std::move(*bytes));
  }

 private:
  std::vector<std::string> types_;
  std::map<std::string, std::string> bytes_;
};

// Plain text in the order we prefer it; Xwayland's owners appear under their X11 names.
inline constexpr const char* kPlainText[] = {"text/plain;charset=utf-8", "UTF8_STRING",
                                             "text/plain"};

// What we put on the clipboard, as others read it.
inline std::shared_ptr<ClipboardItem> itemOf(const platform::PasteboardItemData& own) {
  auto item = std::make_shared<ClipboardItem>();
  for (const auto& [type, bytes] : own) item->add(type, bytes);
  return item;
}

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
