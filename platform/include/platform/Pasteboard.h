#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace platform {

// One item of the pasteboard as the owner offers it: its types in order, and their bytes.
class PasteboardItem {
 public:
  virtual ~PasteboardItem() = default;
  virtual std::vector<std::string> types() const = 0;
  // The bytes of one type, or none when they cannot be read.
  virtual std::optional<std::string> dataForType(const std::string& type) const = 0;
  // Types whose bytes were not read because they did not fit the reading's time or size:
  // unlike types the owner refused, they are there but cannot be kept.
  virtual std::vector<std::string> typesLeftOut() const = 0;
};

// An item to write: (type, bytes) pairs in order.
using PasteboardItemData = std::vector<std::pair<std::string, std::string>>;

// The general pasteboard (the desktop's clipboard).
class Pasteboard {
 public:
  virtual ~Pasteboard() = default;
  virtual std::vector<std::shared_ptr<const PasteboardItem>> items() = 0;
  // Rises with every change of the contents, by this process or another.
  virtual long changeCount() = 0;
  // The process that made the current contents, where the platform can tell; none when the
  // pasteboard is empty or the platform does not know.
  virtual std::optional<Pid> ownerPid() = 0;
  // The plain-text string, or none.
  virtual std::optional<std::string> string() = 0;
  // Whether the contents come in a plain-text form, whether or not `string` could read it in
  // time; true too where the owner does not say in time.
  virtual bool offersPlainText() = 0;
  // Empties the pasteboard; returns the new change count.
  virtual long clearContents() = 0;
  // Puts `text` on the pasteboard as its plain-text string.
  virtual bool setString(const std::string& text) = 0;
  // Puts exactly these items on the pasteboard.
  virtual bool writeItems(const std::vector<PasteboardItemData>& items) = 0;

  static Pasteboard& general();
};

}  // namespace platform
