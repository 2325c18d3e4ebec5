#pragma once

#include <memory>

#include "Toplevels.h"
#include "VirtualKeyboard.h"
#include "platform/KeyboardEvents.h"

namespace wayland {

class Keyboard : public platform::KeyboardEvents {
 public:
  Keyboard(std::shared_ptr<Toplevels> toplevels, std::unique_ptr<VirtualKeyboard> keyboard);
  std::unique_ptr<platform::KeyboardEvent> createKeyboardEvent(platform::KeyCode code,
                                                               bool keyDown) override;
  bool postToPid(platform::Pid pid, const platform::KeyboardEvent& event) override;
  void setUntypedHandler(UntypedHandler handler) override { untyped_ = std::move(handler); }

 private:
  UntypedHandler untyped_;
  std::shared_ptr<Toplevels> toplevels_;
  std::unique_ptr<VirtualKeyboard> keyboard_;
};

}  // namespace wayland
