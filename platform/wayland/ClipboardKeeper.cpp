// The process that keeps the clipboard's contents after the palette ends.
#include "wayland/ClipboardKeeper.h"

#include "Connection.h"
#include "DataSource.h"

namespace wayland {
namespace {

// Others' offers are of no use to the keeper; a seat that goes ends it.
const zwlr_data_control_device_v1_listener kDeviceListener{
    [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
      zwlr_data_control_offer_v1_destroy(offer);
    },
    [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
    [](void* loop, zwlr_data_control_device_v1*) {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
    },
    [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
};

}  // namespace

int keepClipboard(const platform::PasteboardItemData& item) {
  auto connection = Connection::open();
  if (!connection || !connection->dataControl() || !connection->seat()) return 1;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  auto* device =
      zwlr_data_control_manager_v1_get_data_device(connection->dataControl(), connection->seat());
  zwlr_data_control_device_v1_add_listener(device, &kDeviceListener, loop);
  DataSource source(connection->dataControl(), item,
                    [loop](const DataSource*) { g_main_loop_quit(loop); });
  connection->whenBroken([loop] { g_main_loop_quit(loop); });
  zwlr_data_control_device_v1_set_selection(device, source.proxy());
  connection->flush();
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  zwlr_data_control_device_v1_destroy(device);
  return 0;
}

}  // namespace wayland
