#pragma once

#include <memory>

#include "PrimarySelection.h"
#include "Toplevels.h"
#include "TypingSession.h"
#include "platform/KeyboardEvents.h"

namespace wayland {

class Keyboard : public platform::KeyboardEvents {
 public:
  // Without a primary selection, terminals get their copy keystroke after all.
  Keyboard(std::shared_ptr<Toplevels> toplevels, std::unique_ptr<TypingSession> session,
           std::unique_ptr<PrimarySelection> primary,
           std::shared_ptr<platform::Pasteboard> pasteboard,
           std::shared_ptr<platform::SystemLog> log);
  std::unique_ptr<platform::KeyboardEvent> createKeyboardEvent(platform::KeyCode code,
                                                               bool keyDown) override;
  bool postToPid(platform::Pid pid, const platform::KeyboardEvent& event) override;
  void setUntypedHandler(UntypedHandler handler) override;

 private:
  // Kept for the handler of untyped text, which may take them when the session ends with us.
  std::shared_ptr<platform::Pasteboard> pasteboard_;
  std::shared_ptr<platform::SystemLog> log_;
  std::shared_ptr<Toplevels> toplevels_;
  std::unique_ptr<TypingSession> session_;
  std::unique_ptr<PrimarySelection> primary_;
};

}  // namespace wayland
