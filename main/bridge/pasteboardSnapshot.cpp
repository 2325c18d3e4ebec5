#include "bridge/pasteboardSnapshot.h"

namespace bridge {

PasteboardSnapshot takeSnapshot(platform::Pasteboard& pasteboard) {
  PasteboardSnapshot snapshot;
  for (const auto& item : pasteboard.items()) {
    platform::PasteboardItemData copy;
    for (const auto& type : item->types())
      if (auto data = item->dataForType(type)) copy.emplace_back(type, std::move(*data));
    snapshot.items.push_back(std::move(copy));
    for (auto& type : item->typesLeftOut()) snapshot.leftOut.push_back(std::move(type));
  }
  return snapshot;
}

void restore(platform::Pasteboard& pasteboard, const PasteboardSnapshot& snapshot) {
  pasteboard.clearContents();
  if (!snapshot.items.empty()) pasteboard.writeItems(snapshot.items);
}

}  // namespace bridge
