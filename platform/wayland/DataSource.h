#pragma once

#include <functional>

#include "platform/Pasteboard.h"
#include "wlr-data-control-unstable-v1-client.h"

namespace wayland {

// Contents we put on the clipboard through data control: each type is served to whoever asks
// for it, from the main loop, until another client replaces them.
class DataSource {
 public:
  // Called once the compositor has replaced the contents; it may drop the source.
  using Cancelled = std::function<void(const DataSource* cancelled)>;

  DataSource(zwlr_data_control_manager_v1* manager, platform::PasteboardItemData item,
             Cancelled cancelled);
  ~DataSource() { zwlr_data_control_source_v1_destroy(proxy_); }
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  zwlr_data_control_source_v1* proxy() const { return proxy_; }
  const platform::PasteboardItemData& item() const { return item_; }

 private:
  static void send(void* self, zwlr_data_control_source_v1*, const char* type, int32_t fd);
  static void cancel(void* self, zwlr_data_control_source_v1*);

  zwlr_data_control_source_v1* proxy_;
  platform::PasteboardItemData item_;
  Cancelled cancelled_;
};

}  // namespace wayland
