#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Pasteboard.h"

namespace platform {

// One pasteboard item as read from its owner: every offered type in order, with bytes for
// those that could be read.
class ReadPasteboardItem : public PasteboardItem {
 public:
  // Our own contents, as others read them.
  static std::shared_ptr<ReadPasteboardItem> of(const PasteboardItemData& own) {
    auto item = std::make_shared<ReadPasteboardItem>();
    for (const auto& [type, bytes] : own) item->add(type, bytes);
    return item;
  }

  std::vector<std::string> types() const override { return types_; }
  std::optional<std::string> dataForType(const std::string& type) const override {
    auto found = bytes_.find(type);
    if (found == bytes_.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> typesLeftOut() const override { return leftOut_; }
  // A type whose bytes could not be read is offered without them.
  void add(const std::string& type, std::optional<std::string> bytes) {
    types_.push_back(type);
    if (bytes) bytes_.emplace(type, std::move(*bytes));
  }
  // A type offered with bytes too large or too slow to read.
  void leaveOut(const std::string& type) {
    types_.push_back(type);
    leftOut_.push_back(type);
  }

 private:
  std::vector<std::string> types_;
  std::vector<std::string> leftOut_;
  std::map<std::string, std::string> bytes_;
};

}  // namespace platform
