#pragma once

#include <map>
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

}  // namespace wayland
