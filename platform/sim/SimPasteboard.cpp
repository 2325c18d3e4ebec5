/*
 * Keeps a clipboard in memory: writing replaces the items, sets or drops the owning process and
 * raises the change count, and reading builds its answer from those same items. The marks in
 * unreadable and overBudget are looked up by item index and type at reading time, so one set after
 * the contents shows on the next read.
 */
#include "sim/SimPasteboard.h"

#include "platform/Bundle.h"
#include "platform/ReadPasteboardItem.h"

namespace sim {

std::vector<std::shared_ptr<const platform::PasteboardItem>> SimPasteboard::items() {
  std::vector<std::shared_ptr<const platform::PasteboardItem>> items;
  for (std::size_t index = 0; index < contents_.size(); ++index) {
    auto item = std::make_shared<platform::ReadPasteboardItem>();
    for (const auto& [type, bytes] : contents_[index]) {
      const bool readable = !unreadable.count({index, type});
      // Being over budget wins over being unreadable: such a type is left out, while an unreadable
      // one is added without bytes.
      if (overBudget.count({index, type}))
        item->leaveOut(type);
      else
        item->add(type, readable ? std::optional(bytes) : std::nullopt);
    }
    items.push_back(item);
  }
  return items;
}

std::optional<std::string> SimPasteboard::string() {
  // The first plain text found decides: if it is unreadable the answer is none, even when a later
  // item holds readable text.
  for (std::size_t index = 0; index < contents_.size(); ++index)
    for (const auto& [type, bytes] : contents_[index])
      if (type == kPlainTextType)
        return unreadable.count({index, type}) ? std::nullopt : std::optional(bytes);
  return std::nullopt;
}

bool SimPasteboard::offersPlainText() {
  for (const auto& item : contents_)
    for (const auto& [type, bytes] : item)
      if (type == kPlainTextType) return true;
  return false;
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
  // The marks name positions in the old items, so a test sets new ones after this call.
  unreadable.clear();
  overBudget.clear();
  ++changeCount_;
}

}  // namespace sim
