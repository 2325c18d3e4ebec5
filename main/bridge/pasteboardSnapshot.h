#pragma once

#include <string>
#include <vector>

#include "platform/Pasteboard.h"

namespace bridge {

// The pasteboard's items, each with the bytes of every type that could be read, in order.
struct PasteboardSnapshot {
  std::vector<platform::PasteboardItemData> items;
  // Types the platform could not copy in time or within its size: putting the snapshot back
  // loses them.
  std::vector<std::string> leftOut;
};

// Copies what the pasteboard holds now; types whose data cannot be read are left out.
PasteboardSnapshot takeSnapshot(platform::Pasteboard& pasteboard);

// Makes the pasteboard hold exactly the snapshot's items again.
void restore(platform::Pasteboard& pasteboard, const PasteboardSnapshot& snapshot);

}  // namespace bridge
