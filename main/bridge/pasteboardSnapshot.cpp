/*
 * Saves the user's pasteboard before a wrap copies the selection over it, and puts it back
 * afterwards.
 */
#include "bridge/pasteboardSnapshot.h"

namespace bridge {

PasteboardSnapshot takeSnapshot(platform::Pasteboard& pasteboard) {
  PasteboardSnapshot snapshot;
  for (const auto& item : pasteboard.items()) {
    platform::PasteboardItemData copy;
    for (const auto& type : item->types())
      if (auto data = item->dataForType(type)) copy.emplace_back(type, std::move(*data));
    // An item without readable data still goes in, as an empty entry.
    snapshot.push_back(std::move(copy));
  }
  return snapshot;
}

void restore(platform::Pasteboard& pasteboard, const PasteboardSnapshot& snapshot) {
  pasteboard.clearContents();
  // An empty snapshot leaves the pasteboard cleared.
  if (!snapshot.empty()) pasteboard.writeItems(snapshot);
}

}  // namespace bridge
