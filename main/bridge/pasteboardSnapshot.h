#pragma once

#include <vector>

#include "platform/Pasteboard.h"

namespace bridge {

// The pasteboard's items, each with the bytes of every type that could be read, in order.
using PasteboardSnapshot = std::vector<platform::PasteboardItemData>;

// Copies what the pasteboard holds now; types whose data cannot be read are left out.
PasteboardSnapshot takeSnapshot(platform::Pasteboard& pasteboard);

// Makes the pasteboard hold exactly the snapshot's items again.
void restore(platform::Pasteboard& pasteboard, const PasteboardSnapshot& snapshot);

}  // namespace bridge
