#pragma once

#include <memory>

#include "Connection.h"
#include "Offer.h"
#include "platform/Pasteboard.h"

namespace wayland {

// The seat's primary selection, through data control: what the user last selected, in
// native windows and Xwayland's alike. A terminal's selection is its primary selection.
class PrimarySelection {
 public:
  // Null where the compositor offers no data control, or one without the primary selection.
  static std::unique_ptr<PrimarySelection> watch(std::shared_ptr<Connection> connection,
                                                 std::shared_ptr<platform::Pasteboard> clipboard);
  ~PrimarySelection();
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  // Puts the primary selection's text on the clipboard, from the main loop once its owner
  // has sent it: what the copy keystroke would have done in a window where it copies.
  void copyToClipboard();

 private:
  PrimarySelection(std::shared_ptr<Connection> connection, zwlr_data_control_device_v1* device,
                   std::shared_ptr<platform::Pasteboard> clipboard);

  std::shared_ptr<Connection> connection_;
  std::shared_ptr<platform::Pasteboard> clipboard_;
  zwlr_data_control_device_v1* device_;
  std::unique_ptr<Offer> incoming_;  // introduced, not yet named a selection
  std::unique_ptr<Offer> current_;
};

}  // namespace wayland
