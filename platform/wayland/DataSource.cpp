// Our contents on the clipboard, served through data control.
#include "DataSource.h"

#include <unistd.h>

#include <memory>

#include "Transfer.h"

namespace wayland {

DataSource::DataSource(zwlr_data_control_manager_v1* manager, platform::PasteboardItemData item,
                       Cancelled cancelled)
    : proxy_(zwlr_data_control_manager_v1_create_data_source(manager)),
      item_(std::move(item)),
      cancelled_(std::move(cancelled)) {
  static const zwlr_data_control_source_v1_listener listener{send, cancel};
  zwlr_data_control_source_v1_add_listener(proxy_, &listener, this);
  for (const auto& [type, bytes] : item_) zwlr_data_control_source_v1_offer(proxy_, type.c_str());
}

void DataSource::send(void* data, zwlr_data_control_source_v1*, const char* type, int32_t fd) {
  const auto* self = static_cast<DataSource*>(data);
  for (const auto& [offered, bytes] : self->item_)
    if (offered == type) return writeInBackground(fd, std::make_shared<const std::string>(bytes));
  close(fd);
}

void DataSource::cancel(void* data, zwlr_data_control_source_v1*) {
  auto* self = static_cast<DataSource*>(data);
  // A copy: the call may drop the source, and its callback with it.
  const Cancelled cancelled = self->cancelled_;
  cancelled(self);
}

}  // namespace wayland
