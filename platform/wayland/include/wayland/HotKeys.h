#pragma once

#include <memory>

#include "platform/HotKeys.h"

// Wayland has no global key grabs: the hot key is pressed from outside, by a launch with
// "--toggle" that the compositor's own key binding runs (for sway:
// `bindsym Ctrl+Alt+i exec tastova --toggle`).
namespace wayland {

class RequestedHotKeys : public platform::HotKeys {
 public:
  int installHandler(platform::HotKeyHandler handler) override;
  // Always registered: the binding lives in the compositor's configuration.
  std::shared_ptr<platform::HotKeyRef> registerHotKey(std::uint32_t keyCode,
                                                      std::uint32_t modifiers, platform::HotKeyID,
                                                      std::uint32_t options) override;
  // A press of every registered hot key, on the main thread.
  void press();

 private:
  platform::HotKeyHandler handler_;
  std::weak_ptr<platform::HotKeyRef> registered_;
};

}  // namespace wayland
