#include "sim/SimPasteboard.h"

#include "platform/Bundle.h"

namespace sim {
namespace {

class Item : public platform::PasteboardItem {
 public:
  Item(platform::PasteboardItemData data, std::set<std::string> unreadable)
      : data_(std::move(data)), unreadable_(std::move(unreadable)) {}
  std::vector<std::string> types() const override {
    std::vector<std::string> types;
    for (const auto& [type, bytes] : data_) types.push_back(type);
    return types;
  }
  std::optional<std::string> dataForType(const std::string& type) const override {
    if (unreadable_.count(type)) return std::nullopt;
    for (const auto& [candidate, bytes] : data_)
      if (candidate == type) return bytes;
    return std::nullopt;
  }

 private:
  platform::PasteboardItemData data_;
  std::set<std::string> unreadable_;
};

}  // namespace

std::vector<std::shared_ptr<const platform::PasteboardItem>> SimPasteboard::items() {
  std::vector<std::shared_ptr<const platform::PasteboardItem>> items;
  for (std::size_t index = 0; index < contents_.size(); ++index) {
    std::set<std::string> hidden;
    for (const auto& [itemIndex, type] : unreadable)
      if (itemIndex == index) hidden.insert(type);
    items.push_back(std::make_shared<Item>(contents_[index], hidden));
  }
  return items;
}

std::optional<std::string> SimPasteboard::string() {
  for (const auto& item : contents_)
    for (const auto& [type, bytes] : item)
      if (type == kPlainTextType) return bytes;
  return std::nullopt;
}

long SimPasteboard::clearContents() {
  contents_.clear();
  owner_.reset();
  return ++changeCount_;
}

bool SimPasteboard::setString(const std::string& text) {
  contents_ = {{{kPlainTextType, text}}};
  owner_ = platform::ProcessInfo::processInfo().processIdentifier();
  ++changeCount_;
  return true;
}

bool SimPasteboard::writeItems(const std::vector<platform::PasteboardItemData>& items) {
  contents_ = items;
  owner_ = platform::ProcessInfo::processInfo().processIdentifier();
  ++changeCount_;
  return true;
}

void SimPasteboard::setContents(std::vector<platform::PasteboardItemData> items,
                                std::optional<platform::Pid> owner) {
  contents_ = std::move(items);
  owner_ = owner;
  unreadable.clear();
  ++changeCount_;
}

}  // namespace sim
