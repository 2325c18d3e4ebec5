#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/KeyboardEvents.h"
#include "platform/Workspace.h"

// Pieces the desktop layers below the boundary share; the application does not use them.
namespace platform {

// A keyboard event that keeps what it was given, for a layer that posts it whole.
class PlainKeyboardEvent : public KeyboardEvent {
 public:
  PlainKeyboardEvent(KeyCode code, bool keyDown) : code(code), keyDown(keyDown) {}
  void setFlags(EventFlags value) override { flags = value; }
  void setUnicodeString(std::u16string_view value) override { units = value; }

  KeyCode code;
  bool keyDown;
  EventFlags flags = kNoFlags;
  std::optional<std::u16string> units;
};

// A workspace's activation observers, each registered while its handle lives; one may drop
// its registration while being called.
class ActivationObservers {
 public:
  RegistrationHandle add(ActivationObserver observer);
  void notify(const std::shared_ptr<RunningApplication>& app);

 private:
  using Observers = std::map<int, ActivationObserver>;
  std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
  int lastKey_ = 0;
};

}  // namespace platform
