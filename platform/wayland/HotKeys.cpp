// Hot keys pressed by "--toggle" requests.
#include "wayland/HotKeys.h"

namespace wayland {

int RequestedHotKeys::installHandler(platform::HotKeyHandler handler) {
  handler_ = std::move(handler);
  return 0;
}

std::shared_ptr<platform::HotKeyRef> RequestedHotKeys::registerHotKey(std::uint32_t, std::uint32_t,
                                                                      platform::HotKeyID,
                                                                      std::uint32_t) {
  auto registered = std::make_shared<platform::HotKeyRef>();
  registered_ = registered;
  return registered;
}

// Unregistered, a hot key does nothing, as a key no grab holds.
void RequestedHotKeys::press() {
  if (handler_ && !registered_.expired()) handler_();
}

}  // namespace wayland
